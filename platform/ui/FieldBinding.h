#pragma once

#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QVariant>

#include <functional>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QLineEdit;
class QPlainTextEdit;
class QWidget;

#include "platform/dataset/Query.h"

namespace trelm::ui {

// Binds one editor to one field of a query: the editor shows the field of the current row and
// writes its value back when the user leaves it (check boxes, radio groups and combos when
// changed), putting the query in edit first. Bad input (a text that is not a number or a date)
// shows its Portuguese message and keeps the user in the editor. Read-only or disabled editors
// (as the enabling routines leave them) write nothing.
// The binding belongs to the editor and goes with it.
class FieldBinding : public QObject {
    Q_OBJECT
public:
    // Text, masked text (the field's editMask, or the mask given) and numeric edits. A numeric
    // edit shows the field's display format when not focused and its edit text while typing.
    static FieldBinding* lineEdit(QLineEdit* editor, dataset::Query* query, const QString& field);
    static FieldBinding* maskedEdit(QLineEdit* editor, dataset::Query* query, const QString& field,
                                    const QString& mask);
    static FieldBinding* numericEdit(QLineEdit* editor, dataset::Query* query, const QString& field);
    static FieldBinding* memo(QPlainTextEdit* editor, dataset::Query* query, const QString& field);
    // A null date shows as an empty editor (the editor's minimum date).
    static FieldBinding* dateEdit(QDateEdit* editor, dataset::Query* query, const QString& field);
    static FieldBinding* checkBox(QCheckBox* editor, dataset::Query* query, const QString& field,
                                  const QVariant& checked = QStringLiteral("S"),
                                  const QVariant& unchecked = QStringLiteral("N"));
    // Buttons of the group by id 0, 1, ... hold values[id].
    static FieldBinding* radioGroup(QButtonGroup* group, QWidget* owner, dataset::Query* query, const QString& field,
                                    const QVariantList& values);
    // Items shown; values stored (the items themselves when empty).
    static FieldBinding* comboBox(QComboBox* editor, dataset::Query* query, const QString& field,
                                  const QStringList& items, const QVariantList& values = {});
    // The list comes from another query: `listField` shown, `keyField` stored.
    static FieldBinding* lookupCombo(QComboBox* editor, dataset::Query* query, const QString& field,
                                     dataset::Query* list, const QString& keyField, const QString& listField);

    // Shows the field's value.
    void refresh();
    // Writes the editor's value to the field; false when it was refused (message shown).
    bool write();
    QWidget* editor() const { return editor_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    FieldBinding(QWidget* editor, dataset::Query* query, QString field);
    dataset::Field* field() const;
    bool writable() const;
    void connectQuery();

    QPointer<QWidget> editor_;
    QPointer<dataset::Query> query_;
    QString fieldName_;
    std::function<void(const dataset::Field*)> show_;   // field (or null) -> editor
    std::function<QVariant()> read_;                     // editor -> value
    bool writesOnExit_ = true;
    bool reformatsOnFocus_ = false; // numeric edits: edit text inside, display format outside
    bool dirty_ = false;
    bool refreshing_ = false;
};

} // namespace trelm::ui
