/*
 * Answers Qt's general questions about a text widget, while the derived class supplies the text,
 * the write protection and the setting of a value.
 */
#include "textzugang.h"

#if QT_CONFIG(accessibility)
void* ttextzugang::interface_cast(QAccessible::InterfaceType art) {
    // Each base class has its own address within the object, so the cast must come before the
    // pointer turns into void*.
    if (art == QAccessible::TextInterface)
        return static_cast<QAccessibleTextInterface*>(this);
    // A read-only widget is not offered as editable.
    if (art == QAccessible::EditableTextInterface && !nur_lesen())
        return static_cast<QAccessibleEditableTextInterface*>(this);
    return QAccessibleWidget::interface_cast(art);
}

QString ttextzugang::text(QAccessible::Text art) const {
    if (art == QAccessible::Value)
        return text(0, characterCount());
    return QAccessibleWidget::text(art);
}

void ttextzugang::setText(QAccessible::Text art, const QString& text) {
    if (art == QAccessible::Value && !nur_lesen())
        wert_setzen(text);
    else
        QAccessibleWidget::setText(art, text);
}

QAccessible::State ttextzugang::state() const {
    QAccessible::State s = QAccessibleWidget::state();
    s.readOnly = nur_lesen();
    s.editable = !s.readOnly;
    s.selectableText = true;
    s.multiLine = mehrzeilig();
    return s;
}
#endif
