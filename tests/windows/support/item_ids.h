// Item ids of Quillon's dialogs that the tests name and the program's own headers leave
// unnamed: labels no code reaches, the file dialog's own items on the Project page, and the
// ids the property dialog computes from a data type or a flag.
#pragma once

#include <windows.h>
#include <dlgs.h>

#include "model/model.h"
#include "ui/control_page.h"
#include "ui/property_dialog.h"

// The Project page's labels, and the items the old-style file dialog needs in its template:
// the page keeps them hidden, disabled and out of sight, or uses them as they are.
namespace ProjectPageItem {
constexpr int DirectoriesLabel = 24;
constexpr int SubdirectoryLabel = 25;
constexpr int DrivesLabel = stc4;
constexpr int DriveList = cmb2;
constexpr int FileNameLabel = stc3;
constexpr int FileNameEdit = edt1;
constexpr int FileList = lst1;
constexpr int FileTypeLabel = stc2;
constexpr int FileTypeList = cmb1;
constexpr int FileHelp = pshHelp;
constexpr int ReadOnly = chx1;
constexpr int FileOk = IDOK;
}  // namespace ProjectPageItem

// The Control page's middle version button ("2.0"), between ControlId::Version1 and Version3.
namespace ControlPageItem {
constexpr int Version2 = ControlId::Version1 + 1;
}  // namespace ControlPageItem

// The Add page's two list labels on the Properties tab.
namespace AddPageItem {
constexpr int PropertyLabel = 303;
constexpr int SelectedPropertyLabel = 304;
}  // namespace AddPageItem

// The preferences dialog's "Graphic Control" box, which the dialog never shows.
namespace PreferencesItem {
constexpr int GraphicControl = 107;
}  // namespace PreferencesItem

// The property dialog's radio button of a data type and check box of a flag.
constexpr int DataTypeRadio(PropertyDataType type) { return PropertyId::FirstDataType + int(type); }
constexpr int FlagBox(PropertyFlag flag) { return PropertyId::FirstFlag + int(flag); }
