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
// changed), putting the query in edit first. Bad input (a text that is not a number or a date;
// an amount with a dot out of its place, the message naming the field) shows its Portuguese
// message and keeps the user in the editor. Read-only or disabled editors (as the enabling
// routines leave them) write nothing.
// Whatever else watches the editor leaving (a window's exit handler) has the binding write
// first, whatever order the two were installed in: see writeOnExit and refusedOnExit.
// The binding belongs to the editor and goes with it.
class FieldBinding : public QObject {
    Q_OBJECT
public:
    // Text, masked text (the field's editMask, or the mask given) and numeric edits. A numeric
    // edit shows the field's display format when not focused and its edit text while typing.
    // A text edit given an edit mask (setEditMask) shows and stores through it.
    static FieldBinding* lineEdit(QLineEdit* editor, dataset::Query* query, const QString& field);
    static FieldBinding* maskedEdit(QLineEdit* editor, dataset::Query* query, const QString& field,
                                    const QString& mask);
    static FieldBinding* numericEdit(QLineEdit* editor, dataset::Query* query, const QString& field);
    // `shown`, when given, turns the stored text into the text the editor shows (a stored
    // format read as its text); what the user types is stored as typed.
    static FieldBinding* memo(QPlainTextEdit* editor, dataset::Query* query, const QString& field,
                              std::function<QString(const QString&)> shown = {});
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

    // What the editor's bindings do as the user leaves it, done now: the value typed written
    // to its field, or refused (its message shown, the user sent back). Done once per exit:
    // the binding's own turn at the same focus change does nothing more. Called by whatever
    // acts on the editor being left before it reads the field.
    static void writeOnExit(QWidget* editor);
    // The value typed was refused as the user left the editor, and not typed again since:
    // an exit handler has nothing to work on.
    static bool refusedOnExit(const QWidget* editor);
    // The focus is on its way back to an editor whose value was refused: the control it passed
    // through on the way was not really left by the user.
    static bool returningToRefused();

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
    // How the user knows the field: its display label, else the label of the editor (or of
    // its row) in the window, else its name.
    QString label() const;
    bool writable() const;
    void connectQuery();
    void exitEditor();
    void typed() { dirty_ = true; refused_ = false; }

    QPointer<QWidget> editor_;
    QPointer<dataset::Query> query_;
    QString fieldName_;
    std::function<void(const dataset::Field*)> show_;   // field (or null) -> editor
    std::function<QVariant()> read_;                     // editor -> value
    bool writesOnExit_ = true;
    bool reformatsOnFocus_ = false; // numeric edits: edit text inside, display format outside
    bool dirty_ = false;
    bool refreshing_ = false;
    bool refused_ = false;
};

// Gives a text edit an edit mask in the module's notation ("LLL 0A00", "aaa 9a99;0;_",
// "!99/99/9999;1;_": see format::EditMask), translated to Qt's input mask. A bound edit then
// shows its field through the mask and stores what the mask keeps (without the literals when
// the mask says so); an empty mask takes the mask away. The text of an unbound edit is read
// with editMaskValue.
void setEditMask(QLineEdit* editor, const QString& mask);
QString editMaskOf(const QLineEdit* editor);
// The value the edit holds by its mask (the text itself when it has none).
QString editMaskValue(const QLineEdit* editor);

} // namespace trelm::ui
