// Fixture builders shared by every test folder live beside this file.
