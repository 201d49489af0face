{ A unit of the shapes VBApi and the WinTypes stand-in use. }
unit Fixture;

interface

uses Windows;

type
  PShape = ^TShape;
  TShape = record
    Width: Word;               { a field: no name of the unit }
    case Integer of
      0: (Inner: Byte);
      1: (Outer, Other: LongInt);
  end;
  TProc = function(Control: Pointer; Msg: Word): LongInt;

const
  ShapeMax = $0100; shape_Min = 1;
  Title = 'type Quoted = 1;';

var
  Count, Total: Integer;

function MakeShape(Width: Word): PShape;
procedure FreeShape(var Shape: TShape);

implementation

const Hidden = 2;

function MakeShape(Width: Word): PShape; begin MakeShape := nil; end;
procedure FreeShape(var Shape: TShape); begin end;

end.
