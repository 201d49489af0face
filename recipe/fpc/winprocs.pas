{ WinProcs for Free Pascal on Win64: the stand-in of the 16-bit compilers' WinProcs unit.
  Every routine a generated library calls (EndDialog, PostMessage, MakeLong, LoWord) is in
  Free Pascal's Windows unit, which the test loads with -FaWindows (see wintypes.pas), so
  this unit only has to exist. }
unit WinProcs;

interface

implementation

end.
