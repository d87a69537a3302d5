#pragma once
// The forms of the revenue and fiscal tables: revenues with their accounting
// parameters, bank and cash accounts, posting codes, calculation formulas,
// the monthly fiscal unit and index values, the fiscal calendar, acts and
// public services with their groups, the legal bases of credits and the
// standard texts.

// Makes the forms of this library known by name (the names the main
// window's menus and the rights ask for).
void RegistraFormsFiscalTables();
