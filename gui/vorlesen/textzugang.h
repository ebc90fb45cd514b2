// What the program's own accessible text interfaces share: a widget whose
// value is its whole text, editable unless it is read-only.
#pragma once

#include <QAccessibleWidget>

#if QT_CONFIG(accessibility)
class ttextzugang : public QAccessibleWidget,
                    public QAccessibleTextInterface,
                    public QAccessibleEditableTextInterface {
  public:
    using QAccessibleTextInterface::text;
    using QAccessibleWidget::QAccessibleWidget;

    void* interface_cast(QAccessible::InterfaceType art) override;
    QString text(QAccessible::Text art) const override;
    void setText(QAccessible::Text art, const QString& text) override;
    QAccessible::State state() const override;

  protected:
    virtual bool nur_lesen() const = 0;
    virtual bool mehrzeilig() const = 0;
    virtual void wert_setzen(const QString& text) = 0;
};
#endif
