#pragma once

// Gives a widget, action or menu the object name it is found by: tests,
// AT-SPI paths and the window's own lookups ask for it by that name.

#include <QString>

template <typename TObject> TObject* Named(TObject* object, const char* objectName) {
    object->setObjectName(QString::fromLatin1(objectName));
    return object;
}
