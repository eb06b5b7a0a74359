#pragma once

namespace douse {

class Dialog;
class FieldReader;

// Registers Dialog, DialogController and the dialog helpers with the component registry.
void registerDialogComponents();

// The base dialog's fields ("anim", "hidingAnimation", "closeOnBack"), for the registration of
// dialog subclasses.
void readDialogFields(Dialog& dialog, FieldReader& fields);

}  // namespace douse
