#include "platform/ui/FieldBinding.h"

#include "platform/dataset/Query.h"
#include "platform/format/Format.h"
#include "platform/ui/Abort.h"
#include "platform/ui/ExceptionGuard.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QEvent>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTimer>

#include <utility>

namespace trelm::ui {

using dataset::Field;
using dataset::Query;

FieldBinding::FieldBinding(QWidget* editor, Query* query, QString field)
    : QObject(editor), editor_(editor), query_(query), fieldName_(std::move(field))
{
}

Field* FieldBinding::field() const
{
    return query_ && query_->isActive() ? query_->findField(fieldName_) : nullptr;
}

void FieldBinding::connectQuery()
{
    auto refreshAll = [this] { refresh(); };
    connect(query_, &Query::dataReset, this, refreshAll);
    connect(query_, &Query::currentChanged, this, refreshAll);
    connect(query_, &Query::stateChanged, this, refreshAll);
    connect(query_, &Query::fieldChanged, this, [this](int index) {
        if (Field* f = field(); f && f->index() == index)
            refresh();
    });
    // Before a post the editor hands over what the user typed.
    connect(query_, &Query::updateRecordRequested, this, [this] {
        if (dirty_)
            write();
    });
    editor_->installEventFilter(this);
    refresh();
}

namespace {

const char* const kEditMaskProperty = "trelmEditMask";

// The editor the focus is being sent back to after a refused value.
QPointer<QWidget>& volta()
{
    static QPointer<QWidget> editor;
    return editor;
}

QList<FieldBinding*> bindingsOf(const QWidget* editor)
{
    QList<FieldBinding*> list;
    if (!editor)
        return list;
    for (FieldBinding* b : editor->findChildren<FieldBinding*>(QString(), Qt::FindDirectChildrenOnly))
        if (b->editor() == editor)
            list << b;
    return list;
}

QString labelText(const QWidget* label)
{
    const auto* l = qobject_cast<const QLabel*>(label);
    if (!l)
        return {};
    QString t = l->text().remove(u'&').trimmed();
    if (t.endsWith(u':'))
        t.chop(1);
    return t.trimmed();
}

} // namespace

void FieldBinding::writeOnExit(QWidget* editor)
{
    for (FieldBinding* b : bindingsOf(editor))
        if (b->writesOnExit_)
            b->exitEditor();
}

void FieldBinding::exitEditor()
{
    // A refused value is not refused again at the same exit (by the other party watching it);
    // the user typing, or coming back to the editor, clears the refusal.
    if (!dirty_ || refused_)
        return;
    if (!write()) {
        refused_ = true;
        // The user stays in the editor to correct it.
        QPointer<QWidget> e = editor_;
        volta() = e;
        QTimer::singleShot(0, e, [e] {
            if (e)
                e->setFocus();
            if (volta() == e)
                volta() = nullptr;
        });
    }
}

bool FieldBinding::returningToRefused() { return !volta().isNull(); }

bool FieldBinding::refusedOnExit(const QWidget* editor)
{
    for (const FieldBinding* b : bindingsOf(editor))
        if (b->refused_)
            return true;
    return false;
}

QString FieldBinding::label() const
{
    if (const Field* f = field(); f && !f->displayLabel.isEmpty())
        return f->displayLabel;
    if (editor_) {
        QWidget* janela = editor_->window();
        for (const QLabel* l : janela->findChildren<QLabel*>())
            if (l->buddy() == editor_)
                return labelText(l);
        // A form row names the editor, or the row of editors it stands in.
        for (const QFormLayout* form : janela->findChildren<QFormLayout*>())
            for (const QWidget* w = editor_; w && w != janela; w = w->parentWidget())
                if (const QString t = labelText(form->labelForField(const_cast<QWidget*>(w))); !t.isEmpty())
                    return t;
    }
    return fieldName_;
}

bool FieldBinding::writable() const
{
    if (!editor_ || !editor_->isEnabled())
        return false;
    if (auto* le = qobject_cast<QLineEdit*>(editor_.data()); le && le->isReadOnly())
        return false;
    if (auto* pe = qobject_cast<QPlainTextEdit*>(editor_.data()); pe && pe->isReadOnly())
        return false;
    if (auto* de = qobject_cast<QDateEdit*>(editor_.data()); de && de->isReadOnly())
        return false;
    const Field* f = field();
    return f && !f->readOnly && !f->isCalculated() && query_->canModify();
}

void FieldBinding::refresh()
{
    if (!editor_ || !show_)
        return;
    refreshing_ = true;
    show_(field());
    // A text longer than its box shows its beginning (a name, not its last letters) until the
    // user goes into it.
    if (auto* le = qobject_cast<QLineEdit*>(editor_.data()); le && !le->hasFocus())
        le->setCursorPosition(0);
    refreshing_ = false;
    dirty_ = false;
    refused_ = false;
}

bool FieldBinding::write()
{
    if (!writable()) {
        dirty_ = false;
        return true;
    }
    return guard([&] {
        Field* f = field();
        const QVariant value = f->coerce(read_());
        const QVariant current = f->value();
        dirty_ = false;
        if (value == current || (value.isNull() && current.isNull()))
            return;
        if (query_->state() == dataset::State::Browse)
            query_->edit();
        f->setValue(value);
    });
}

bool FieldBinding::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == editor_ && event->type() == QEvent::FocusIn && reformatsOnFocus_ && !dirty_)
        refresh();
    if (watched == editor_ && event->type() == QEvent::FocusOut && reformatsOnFocus_ && !dirty_)
        QTimer::singleShot(0, this, [this] {
            if (!dirty_)
                refresh();
        });
    if (watched == editor_ && event->type() == QEvent::FocusIn)
        refused_ = false;
    if (watched == editor_ && event->type() == QEvent::FocusOut && writesOnExit_)
        exitEditor();
    return QObject::eventFilter(watched, event);
}

FieldBinding* FieldBinding::lineEdit(QLineEdit* editor, Query* query, const QString& fieldName)
{
    auto* b = new FieldBinding(editor, query, fieldName);
    // The mask is looked up each time: a window may give or change it after binding.
    b->show_ = [editor](const Field* f) {
        const QString mask = editMaskOf(editor);
        if (!mask.isEmpty()) {
            editor->setText(f && !f->isNull() ? format::formatMaskText(mask, f->asString()) : QString());
            return;
        }
        editor->setText(f ? f->asString() : QString());
        if (f && f->size() > 0)
            editor->setMaxLength(f->size());
    };
    b->read_ = [editor] {
        const QString value = editMaskValue(editor);
        return QVariant(value.trimmed().isEmpty() ? QString() : value);
    };
    connect(editor, &QLineEdit::textEdited, b, [b] { b->typed(); });
    b->connectQuery();
    return b;
}

FieldBinding* FieldBinding::maskedEdit(QLineEdit* editor, Query* query, const QString& fieldName, const QString& mask)
{
    setEditMask(editor, mask);
    return lineEdit(editor, query, fieldName);
}

void setEditMask(QLineEdit* editor, const QString& mask)
{
    editor->setProperty(kEditMaskProperty, mask);
    editor->setInputMask(mask.isEmpty() ? QString() : format::toQtInputMask(mask));
    for (FieldBinding* b : bindingsOf(editor))
        b->refresh();
}

QString editMaskOf(const QLineEdit* editor) { return editor->property(kEditMaskProperty).toString(); }

QString editMaskValue(const QLineEdit* editor)
{
    const QString mask = editMaskOf(editor);
    return mask.isEmpty() ? editor->text() : format::maskedValue(mask, editor->displayText());
}

FieldBinding* FieldBinding::numericEdit(QLineEdit* editor, Query* query, const QString& fieldName)
{
    auto* b = new FieldBinding(editor, query, fieldName);
    b->reformatsOnFocus_ = true;
    editor->setAlignment(Qt::AlignRight);
    b->show_ = [editor](const Field* f) {
        if (!f)
            editor->clear();
        else
            editor->setText(editor->hasFocus() ? f->editText() : f->displayTextOf(f->value(), f->shownFormat()));
    };
    b->read_ = [editor, b] {
        const QString text = editor->text().trimmed();
        if (text.isEmpty())
            return QVariant();
        // Any other number is an amount as typed, read by the module's one reader of them; an
        // integer field takes a whole number exactly, any other number rounded; one beyond its
        // range is refused with the text as typed.
        const Field* f = b->field();
        if (!f || f->type() != db::FieldType::Integer) {
            // The exponent form the edit itself shows for very large and very small values.
            if (text.contains(u'E', Qt::CaseInsensitive))
                if (const auto v = format::tryToFloat(text))
                    return QVariant(*v);
            return QVariant(format::toAmount(text, b->label()));
        }
        const double value = format::toFloat(text);
        if (const auto n = format::tryToInt(text))
            return QVariant(qlonglong(*n));
        // Whole digits that are no 64-bit integer: the nearest double may still be one.
        if (!text.contains(u',') && !text.contains(u'e', Qt::CaseInsensitive))
            throw format::FormatError(("'" + text + "' não é um número inteiro válido").toStdString());
        return QVariant(qlonglong(format::toWhole(value, text)));
    };
    connect(editor, &QLineEdit::textEdited, b, [b] { b->typed(); });
    b->connectQuery();
    return b;
}

FieldBinding* FieldBinding::memo(QPlainTextEdit* editor, Query* query, const QString& fieldName,
                                 std::function<QString(const QString&)> shown)
{
    auto* b = new FieldBinding(editor, query, fieldName);
    b->show_ = [editor, shown = std::move(shown)](const Field* f) {
        const QString texto = f ? f->asString() : QString();
        editor->setPlainText(shown ? shown(texto) : texto);
    };
    b->read_ = [editor] { return QVariant(editor->toPlainText()); };
    connect(editor, &QPlainTextEdit::textChanged, b, [b] {
        if (!b->refreshing_)
            b->typed();
    });
    b->connectQuery();
    return b;
}

FieldBinding* FieldBinding::dateEdit(QDateEdit* editor, Query* query, const QString& fieldName)
{
    auto* b = new FieldBinding(editor, query, fieldName);
    editor->setDisplayFormat("dd/MM/yyyy");
    editor->setSpecialValueText(" ");
    editor->setMinimumDate(QDate(1899, 12, 30));
    b->show_ = [editor](const Field* f) {
        editor->setDate(f && !f->isNull() ? f->asDateTime().date() : editor->minimumDate());
    };
    b->read_ = [editor] {
        return editor->date() == editor->minimumDate() ? QVariant() : QVariant(QDateTime(editor->date(), QTime(0, 0)));
    };
    connect(editor, &QDateEdit::dateChanged, b, [b] {
        if (!b->refreshing_)
            b->typed();
    });
    b->connectQuery();
    return b;
}

FieldBinding* FieldBinding::checkBox(QCheckBox* editor, Query* query, const QString& fieldName, const QVariant& checked,
                                     const QVariant& unchecked)
{
    auto* b = new FieldBinding(editor, query, fieldName);
    b->writesOnExit_ = false;
    b->show_ = [editor, checked](const Field* f) {
        editor->setChecked(f && !f->isNull() && f->asString() == checked.toString());
    };
    b->read_ = [editor, checked, unchecked] { return editor->isChecked() ? checked : unchecked; };
    connect(editor, &QCheckBox::clicked, b, [b] {
        if (!b->write())
            b->refresh();
    });
    b->connectQuery();
    return b;
}

FieldBinding* FieldBinding::radioGroup(QButtonGroup* group, QWidget* owner, Query* query, const QString& fieldName,
                                       const QVariantList& values)
{
    auto* b = new FieldBinding(owner, query, fieldName);
    b->writesOnExit_ = false;
    b->show_ = [group, values](const Field* f) {
        const int id = f && !f->isNull() ? int(values.indexOf(f->coerce(f->value()))) : -1;
        QAbstractButton* button = id >= 0 ? group->button(id) : nullptr;
        if (button) {
            button->setChecked(true);
        } else {
            const bool exclusive = group->exclusive();
            group->setExclusive(false);
            for (QAbstractButton* other : group->buttons())
                other->setChecked(false);
            group->setExclusive(exclusive);
        }
    };
    b->read_ = [group, values] {
        const int id = group->checkedId();
        return id >= 0 && id < values.size() ? values[id] : QVariant();
    };
    connect(group, &QButtonGroup::idClicked, b, [b] {
        if (!b->write())
            b->refresh();
    });
    b->connectQuery();
    return b;
}

FieldBinding* FieldBinding::comboBox(QComboBox* editor, Query* query, const QString& fieldName, const QStringList& items,
                                     const QVariantList& values)
{
    auto* b = new FieldBinding(editor, query, fieldName);
    b->writesOnExit_ = false;
    editor->clear();
    for (int i = 0; i < items.size(); ++i)
        editor->addItem(items[i], values.isEmpty() ? QVariant(items[i]) : values.value(i));
    b->show_ = [editor](const Field* f) {
        int found = -1;
        if (f && !f->isNull())
            for (int i = 0; i < editor->count() && found < 0; ++i)
                if (f->coerce(editor->itemData(i)) == f->value())
                    found = i;
        editor->setCurrentIndex(found);
    };
    b->read_ = [editor] { return editor->currentIndex() >= 0 ? editor->currentData() : QVariant(); };
    connect(editor, &QComboBox::activated, b, [b] {
        if (!b->write())
            b->refresh();
    });
    b->connectQuery();
    return b;
}

FieldBinding* FieldBinding::lookupCombo(QComboBox* editor, Query* query, const QString& fieldName, Query* list,
                                        const QString& keyField, const QString& listField)
{
    auto fill = [editor, list, keyField, listField] {
        editor->clear();
        if (!list->isActive())
            return;
        const int key = list->fieldByName(keyField).index();
        const int shown = list->fieldByName(listField).index();
        for (int r = 0; r < list->recordCount(); ++r)
            editor->addItem(list->field(shown).stringOf(list->valueAt(r, shown)), list->valueAt(r, key));
    };
    auto* b = comboBox(editor, query, fieldName, {}, {});
    fill();
    connect(list, &Query::dataReset, b, [b, fill] {
        fill();
        b->refresh();
    });
    b->refresh();
    return b;
}

} // namespace trelm::ui
