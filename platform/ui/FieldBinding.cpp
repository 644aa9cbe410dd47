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
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTimer>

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
    if (watched == editor_ && event->type() == QEvent::FocusOut && writesOnExit_ && dirty_) {
        if (!write()) {
            // Refused: the user stays in the editor to correct it.
            QPointer<QWidget> e = editor_;
            QTimer::singleShot(0, e, [e] {
                if (e)
                    e->setFocus();
            });
        }
    }
    return QObject::eventFilter(watched, event);
}

FieldBinding* FieldBinding::lineEdit(QLineEdit* editor, Query* query, const QString& fieldName)
{
    auto* b = new FieldBinding(editor, query, fieldName);
    b->show_ = [editor](const Field* f) {
        editor->setText(f ? f->asString() : QString());
        if (f && f->size() > 0)
            editor->setMaxLength(f->size());
    };
    b->read_ = [editor] { return QVariant(editor->text().trimmed().isEmpty() ? QString() : editor->text()); };
    connect(editor, &QLineEdit::textEdited, b, [b] { b->dirty_ = true; });
    b->connectQuery();
    return b;
}

FieldBinding* FieldBinding::maskedEdit(QLineEdit* editor, Query* query, const QString& fieldName, const QString& mask)
{
    auto* b = new FieldBinding(editor, query, fieldName);
    editor->setInputMask(format::toQtInputMask(mask));
    b->show_ = [editor, mask](const Field* f) {
        editor->setText(f && !f->isNull() ? format::formatMaskText(mask, f->asString()) : QString());
    };
    b->read_ = [editor, mask] { return QVariant(format::maskedValue(mask, editor->displayText())); };
    connect(editor, &QLineEdit::textEdited, b, [b] { b->dirty_ = true; });
    b->connectQuery();
    return b;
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
        // An integer field takes a whole number exactly, any other number rounded; one beyond
        // its range is refused with the text as typed.
        const double value = format::toFloat(text);
        const Field* f = b->field();
        if (!f || f->type() != db::FieldType::Integer)
            return QVariant(value);
        if (const auto n = format::tryToInt(text))
            return QVariant(qlonglong(*n));
        // Whole digits that are no 64-bit integer: the nearest double may still be one.
        if (!text.contains(u',') && !text.contains(u'e', Qt::CaseInsensitive))
            throw format::FormatError(("'" + text + "' não é um número inteiro válido").toStdString());
        return QVariant(qlonglong(format::toWhole(value, text)));
    };
    connect(editor, &QLineEdit::textEdited, b, [b] { b->dirty_ = true; });
    b->connectQuery();
    return b;
}

FieldBinding* FieldBinding::memo(QPlainTextEdit* editor, Query* query, const QString& fieldName)
{
    auto* b = new FieldBinding(editor, query, fieldName);
    b->show_ = [editor](const Field* f) { editor->setPlainText(f ? f->asString() : QString()); };
    b->read_ = [editor] { return QVariant(editor->toPlainText()); };
    connect(editor, &QPlainTextEdit::textChanged, b, [b] {
        if (!b->refreshing_)
            b->dirty_ = true;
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
            b->dirty_ = true;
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
