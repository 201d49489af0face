{ WinTypes for Free Pascal on Win64: the stand-in of the 16-bit compilers' WinTypes unit
  that generated libraries name in their uses clause.

  Delphi maps WinTypes and WinProcs to its Windows unit by unit aliases; Free Pascal has
  none, so the test compiles every library with -FaWindows (Free Pascal's Windows unit
  loaded before the uses clause) and this unit adds only the 16-bit spellings of Windows
  3.1 names that Free Pascal's Windows unit does not have. }
unit WinTypes;

interface

const
  { Dialog box command ids, as Windows 3.1's WinTypes spells them. }
  id_Ok = 1;
  id_Cancel = 2;

  { Button styles of Windows 3.1 that Free Pascal's Windows unit leaves out. }
  bs_PushBox = $0A;
  { A brush style the window-style catalog lists beside the button styles. }
  bs_Indexed = 4;

implementation

end.
