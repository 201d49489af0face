// What the generated sources of a control agree on, whatever their language: which custom
// events they declare, when the control has methods and a default size, which messages its
// control procedure answers in cases of its own, and how a parameter's type is coded. The C
// and the Pascal generators (and the help file, for the methods) read these, so every
// compiler's project describes one control the same way.
#pragma once

#include <string_view>
#include <vector>

#include "model/model.h"

// A custom event is declared when its entry in EventList (the same name without regard to
// case) is selected, so the declarations are exactly the events the event list names.
bool EventSelected(const ControlRecord& c, const CustomEvent& e);
// The custom events that are declared, in creation order: EventSelected for each, looked up
// by hash, so that a control of many events costs in proportion to their number.
std::vector<const CustomEvent*> SelectedCustomEvents(const ControlRecord& c);

// The control has methods when an entry of its method list is selected: then the method
// dispatcher and the VBM_METHOD case are written (and the help file's Methods topic).
bool HasMethods(const ControlRecord& c);

// A default size other than 0 by 0 is answered in a VBM_GETDEFSIZE case.
bool HasDefaultSize(const ControlRecord& c);

// A message the control procedure answers in a case of its own: VBM_INITPROPPOPUP always,
// VBM_METHOD when the control has methods, VBM_GETDEFSIZE when it has a default size. Such a
// message, when selected, gets no empty case besides: C and Pascal refuse a case label given
// twice.
bool HasOwnCase(const ControlRecord& c, std::string_view message);

// The parameter type codes ET_I2, ET_I4, ET_R4, ET_R8, ET_CY and ET_SD are texts 1053-1058.
constexpr int kTypeCodesFirst = 1053, kTypeCodesLast = 1058;
// The text number of a type code as EventParameter::TypeCode spells it, 0 for none of them.
int TypeCodeTemplate(std::string_view typeCode);
