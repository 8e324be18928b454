// Texts that reach a record by a whole copy rather than through a field's
// set (an older version's document converted, last year's document carried
// into a new one) pass the same rule as every typed text.
#pragma once

#include <string_view>

#include "document/records.h"
#include "document/records7.h"

namespace CXM {

// Every text field of df as its set stores a text: the one-line fields on
// one line with no control byte (vz::bytes::oneline), the month notes with
// their line breaks as CR and no other control byte.  A field whose text
// holds no control byte is not touched, so a document whose texts are
// already so keeps every byte.  True when a text was stored again.
bool cleantexts(vz::BigDataFork& df);
// The document record's own text field `field`, by its name in the field
// list ("compname", "acctnames": every element of an array), the same way;
// a name that is no text field of the document cleans nothing.
bool cleantextfield(vz::BigDataFork& df, std::string_view field);
// The same for one sub-record (its texts only).
bool cleantexts(vz::ONEENTRYRef entry);
// False when cleantexts would find nothing to set right in the entry's
// texts: no byte of their fields, fill included, is a control byte.  Quick,
// for a look at every entry of a document.
bool mayholdcontroltext(const vz::ONEENTRY& entry);
bool cleantexts(vz::ONEMILEAGERef day);
bool cleantexts(vz::OneInvoiceTypeRef invoice);
bool cleantexts(vz::OneCheckTypeRef check);

// True when a text that the version-7 converter carries over (the
// document's texts, those of the used entries and of the invoices; not the
// mileage log, which is not converted, nor reserved bytes) holds a control
// byte, which its new field's set then mends.
bool holdscontroltext(const vz::BigDataFork7& old);

// What the converters say they set right in a version-7 record's texts, as a
// mend of repairdocument is worded.
inline constexpr const char* kOldTextsMended = "line breaks or other control characters in texts (now blanks)";

}  // namespace CXM
