// Top-level windows of an X display found by their titles, for the programs
// that start the real program on a virtual display (the end-to-end test and
// the start-up benchmark).  Xlib's macros clash with Qt's headers: include
// this after them.
#pragma once

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <functional>
#include <optional>
#include <string>

namespace x11 {

// The title of an X window, or the empty text.
inline std::string titleof(Display* d, Window w) {
  Atom utf8 = XInternAtom(d, "UTF8_STRING", False);
  Atom netName = XInternAtom(d, "_NET_WM_NAME", False);
  Atom type;
  int format;
  unsigned long count, after;
  unsigned char* data = nullptr;
  std::string title;
  if (XGetWindowProperty(d, w, netName, 0, 1024, False, utf8, &type, &format, &count, &after,
                         &data) == Success &&
      data) {
    title.assign(reinterpret_cast<char*>(data), count);
    XFree(data);
  }
  return title;
}

// The first top-level window whose title passes the test; with
// `viewableonly`, only a window that is mapped and visible.
inline std::optional<Window> findwindow(Display* d,
                                        const std::function<bool(const std::string&)>& test,
                                        bool viewableonly = false) {
  Window root, parent, *children = nullptr;
  unsigned int n = 0;
  if (!XQueryTree(d, DefaultRootWindow(d), &root, &parent, &children, &n)) return std::nullopt;
  std::optional<Window> found;
  for (unsigned int i = 0; i < n && !found; ++i) {
    XWindowAttributes a;
    if (viewableonly &&
        !(XGetWindowAttributes(d, children[i], &a) && a.map_state == IsViewable))
      continue;
    if (test(titleof(d, children[i]))) found = children[i];
  }
  if (children) XFree(children);
  return found;
}

}  // namespace x11
