/*
 * Drives Qt editors bound to dataset fields through focus changes, typed text and key events, and
 * compares the editor with the field after each step. The fixture opens a query on the items,
 * binds several editors to it in a shown window and adds one unbound editor whose use is to take
 * the focus away. A bound text is written when its editor is left or the row is posted, so the
 * tests type, move the focus and then read the field. Changes stay in the query's memory, as no
 * test here applies them. The Enter tests build their own windows and need no database.
 */
#include "platform/ui/EnterAsTab.h"
#include "platform/ui/FieldBinding.h"
#include "tests/platform_dataset/DatasetFixture.h"
#include "tests/support/ScriptedDialogs.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <limits>

using namespace trelm;
using dataset::Query;
using ui::FieldBinding;

namespace {

// The editor being left gets a focus-out event, on which the bindings write. The window must be
// shown and active, or Qt merely remembers the request and sends no event.
void focus(QWidget* w)
{
    w->setFocus(Qt::OtherFocusReason);
    // Lets work queued by the focus handlers finish before the caller checks.
    QApplication::processEvents();
}

// Stands for a user replacing the whole text. setText alone emits textChanged but not textEdited,
// so the signal for user input is sent by hand. It also gets past a read-only editor, which a real
// key would not.
void type(QLineEdit* e, const QString& text)
{
    e->setText(text);
    emit e->textEdited(text);
}

// Goes to whichever widget has the focus, so a test must have focused one first; event filters see
// it like a real key press.
void pressEnter()
{
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, "\r");
    QApplication::sendEvent(QApplication::focusWidget(), &press);
    QApplication::processEvents();
}

} // namespace

// Starts each test on row 10 (Boi, 100.50, 2024-03-05, parent 1) in Browse state, with the editors
// already bound and the window active.
class BindingTest : public trelm::test::DatasetTest {
protected:
    void SetUp() override
    {
        // The session must be open first, since itemsQuery() builds on it.
        DatasetTest::SetUp();
        q = itemsQuery();
        // With cached updates a post stays in memory, so no update statements are needed.
        q->setCachedUpdates(true);
        window = std::make_unique<QDialog>();
        auto* layout = new QVBoxLayout(window.get());
        // Adding to the layout makes the dialog the parent of each editor, and so its owner.
        for (auto* w : std::initializer_list<QWidget*>{nome, valor, data, memo, ativo, pai, outro})
            layout->addWidget(w);
        q->open();
        // The format is written with comma for groups and point for decimals, but shown the
        // Brazilian way: 2500.75 appears as 2.500,75.
        q->fieldByName("valor").displayFormat = "##,###,##0.00";
        FieldBinding::lineEdit(nome, q.get(), "NOME");
        FieldBinding::numericEdit(valor, q.get(), "VALOR");
        FieldBinding::dateEdit(data, q.get(), "DATA");
        // The memo and the check box share NOME with the line edit, so a test can see one editor
        // follow another.
        FieldBinding::memo(memo, q.get(), "NOME");
        FieldBinding::checkBox(ativo, q.get(), "NOME", "Sim", "Não");
        // Texts and values pair by position: choosing index 1, Segundo, stores 2.
        FieldBinding::comboBox(pai, q.get(), "ID_PAI", {"Primeiro", "Segundo"}, {1, 2});
        window->show();
        QApplication::setActiveWindow(window.get());
        QApplication::processEvents();
    }
    void TearDown() override
    {
        // The editors go while the query they are bound to still exists, and the query goes before
        // the session that the base closes.
        window.reset();
        q.reset();
        DatasetTest::TearDown();
    }

    std::unique_ptr<Query> q;
    std::unique_ptr<QDialog> window;
    // The editors are made without a parent; SetUp hands them to the window, whose destruction
    // deletes them.
    QLineEdit* nome = new QLineEdit;
    QLineEdit* valor = new QLineEdit;
    QDateEdit* data = new QDateEdit;
    QPlainTextEdit* memo = new QPlainTextEdit;
    QCheckBox* ativo = new QCheckBox;
    QComboBox* pai = new QComboBox;
    // Bound to no field: focusing it is how a test leaves another editor.
    QLineEdit* outro = new QLineEdit;
};

TEST_F(BindingTest, EditorsShowTheCurrentRowAndWriteOnExit)
{
    EXPECT_EQ(nome->text(), "Boi");
    EXPECT_EQ(valor->text(), "100,50");
    EXPECT_EQ(data->date(), QDate(2024, 3, 5));
    EXPECT_EQ(pai->currentText(), "Primeiro");
    // Row 11 has a null date, which a QDateEdit cannot hold by itself, so the binding has to show
    // it as blank.
    q->next();
    EXPECT_EQ(nome->text(), "Vaca");
    EXPECT_EQ(data->text().trimmed(), ""); // null date
    q->first();

    focus(nome);
    type(nome, "Boi Gordo");
    EXPECT_EQ(q->state(), dataset::State::Browse); // nothing written while typing
    focus(outro);
    // Leaving the editor puts the query into Edit by itself; the test never calls edit() here.
    EXPECT_EQ(q->state(), dataset::State::Edit);
    EXPECT_EQ(q->fieldByName("nome").asString(), "Boi Gordo");
    EXPECT_EQ(memo->toPlainText(), "Boi Gordo"); // another editor of the field follows

    focus(valor);
    // Entering swaps the formatted 100,50 for the plain number. On exit the point counts as a
    // thousands separator, so 2.500,75 is read as 2500.75 and formatted again.
    EXPECT_EQ(valor->text(), "100,5"); // the edit text while typing
    type(valor, "2.500,75");
    focus(outro);
    QApplication::processEvents();
    EXPECT_DOUBLE_EQ(q->fieldByName("valor").asFloat(), 2500.75);
    EXPECT_EQ(valor->text(), "2.500,75");

    pai->setCurrentIndex(1);
    // Changing the index in code does not emit activated, which Qt keeps for a choice by the user.
    emit pai->activated(1);
    EXPECT_EQ(q->fieldByName("id_pai").asInteger(), 2);

    // What is typed but not yet left reaches the record when it is posted.
    focus(nome);
    type(nome, "Boi Magro");
    // The focus is still in nome, so no exit has written the text; post has to fetch it from the
    // editor first.
    q->post();
    EXPECT_EQ(q->fieldByName("nome").asString(), "Boi Magro");
}

// A text that is no number must neither reach the field nor let the user go on.
TEST_F(BindingTest, BadNumberShowsItsMessageAndKeepsTheUserInTheEditor)
{
    test::ScriptedDialogs script;
    // Scripted before the focus moves, because the message comes up during the exit.
    script.ok("'12x' não é um valor numérico válido");
    focus(valor);
    type(valor, "12x");
    focus(outro);
    QApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), valor);
    EXPECT_DOUBLE_EQ(q->fieldByName("valor").asFloat(), 100.5);
    // One message only: bringing the focus back must not check the bad text a second time.
    EXPECT_EQ(script.records().size(), 1u);
    // Corrected, it is taken.
    type(valor, "12");
    focus(outro);
    EXPECT_DOUBLE_EQ(q->fieldByName("valor").asFloat(), 12);
}

// Covers the ends of the number range, where a round trip through text or through a double could
// change the value.
TEST_F(BindingTest, NumericEditsReadBackWhatTheyShowAndRefuseIntegersBeyondTheRange)
{
    // Very small and very large values are shown in exponent form: left as they are, they read back.
    for (double v : {0.000001, -2.5e-9, 1.5e20}) {
        q->edit();
        q->fieldByName("valor").setValue(v);
        focus(valor);
        const QString shown = valor->text();
        EXPECT_TRUE(shown.contains(u'E')) << shown.toStdString();
        // Entering the same text again counts as typing, so the exit has to parse the exponent
        // form.
        type(valor, shown);
        focus(outro);
        // The focus staying in outro shows that the text was not refused.
        EXPECT_EQ(QApplication::focusWidget(), outro) << shown.toStdString();
        EXPECT_DOUBLE_EQ(q->fieldByName("valor").asFloat(), v);
        // Drops the value, so the next one starts from the fetched row.
        q->cancel();
    }

    // A numeric edit on an integer field: a number beyond 64 bits is refused, never stored as
    // some other number; the largest ones are taken exactly.
    auto* pai2 = new QLineEdit(window.get());
    window->layout()->addWidget(pai2);
    FieldBinding::numericEdit(pai2, q.get(), "ID_PAI");
    test::ScriptedDialogs script;
    // One far above the 64-bit range, one just a single unit below its minimum, and one in
    // exponent form above its maximum of about 9.22E18.
    for (const char* texto : {"100000000000000000000", "-9223372036854775809", "1E19"}) {
        script.ok(QStringLiteral("'%1' não é um número inteiro válido").arg(texto));
        focus(pai2);
        type(pai2, texto);
        focus(outro);
        QApplication::processEvents();
        EXPECT_EQ(QApplication::focusWidget(), pai2) << texto;
        // The refused text leaves the parent of row 10 as it was.
        EXPECT_EQ(q->fieldByName("id_pai").asInteger(), 1) << texto;
    }
    EXPECT_EQ(script.records().size(), 3u);
    // Both limits must arrive exactly; a double would turn 9223372036854775807 into
    // 9223372036854775808, which no longer fits. Group points are accepted, and 2,5 ends as 2.
    const std::pair<const char*, qlonglong> aceitos[] = {
        {"9223372036854775807", Q_INT64_C(9223372036854775807)}, {"-9.223.372.036.854.775.808", std::numeric_limits<qlonglong>::min()}, {"2,5", 2}};
    for (const auto& [texto, esperado] : aceitos) {
        // The focus is still in pai2, from the last refusal or from the end of the previous turn.
        type(pai2, texto);
        focus(outro);
        EXPECT_EQ(q->fieldByName("id_pai").asInteger(), esperado) << texto;
        focus(pai2);
    }
}

TEST_F(BindingTest, ReadOnlyEditorsAndCheckBoxes)
{
    // setReadOnly does not stop setText, so the binding itself has to ignore the text on exit.
    nome->setReadOnly(true); // as the enabling routines leave it
    focus(nome);
    type(nome, "Outro");
    focus(outro);
    EXPECT_EQ(q->state(), dataset::State::Browse);
    EXPECT_EQ(q->fieldByName("nome").asString(), "Boi");

    // The row holds Boi, which is neither of the two texts; the first click stores the checked
    // one, the second the unchecked one.
    ativo->click();
    EXPECT_EQ(q->fieldByName("nome").asString(), "Sim");
    ativo->click();
    EXPECT_EQ(q->fieldByName("nome").asString(), "Não");
}

TEST_F(BindingTest, RadioGroupStoresTheValueOfTheChosenButton)
{
    QButtonGroup group;
    auto* a = new QRadioButton("Primeiro", window.get());
    auto* b = new QRadioButton("Segundo", window.get());
    // The button ids index the value list given to the binding: id 0 stores 1, id 1 stores 2.
    group.addButton(a, 0);
    group.addButton(b, 1);
    FieldBinding::radioGroup(&group, window.get(), q.get(), "ID_PAI", {1, 2});
    EXPECT_TRUE(a->isChecked());
    b->click();
    EXPECT_EQ(q->fieldByName("id_pai").asInteger(), 2);
    // Cancelling puts the field back to 1, and the buttons must follow without a click.
    q->cancel();
    EXPECT_TRUE(a->isChecked());
}

// Runs the same window twice, with the memo keeping Enter and with it giving Enter up.
TEST(EnterAsTab, EnterMovesToTheNextControlExceptInMemos)
{
    struct Case {
        bool memoKeepsEnter;
        bool staysInMemo;
    } cases[] = {{true, true}, {false, false}};
    for (const auto& c : cases) {
        QDialog window;
        auto* layout = new QVBoxLayout(&window);
        auto* a = new QLineEdit;
        auto* disabled = new QLineEdit;
        // Sits between a and the memo in tab order, so a plain step to the next widget would land
        // on it.
        disabled->setEnabled(false);
        auto* memo = new QPlainTextEdit;
        auto* b = new QLineEdit;
        for (QWidget* w : {static_cast<QWidget*>(a), static_cast<QWidget*>(disabled), static_cast<QWidget*>(memo),
                           static_cast<QWidget*>(b)})
            layout->addWidget(w);
        ui::installEnterAsTab(&window, {c.memoKeepsEnter, true});
        window.show();
        QApplication::setActiveWindow(&window);
        focus(a);
        pressEnter();
        EXPECT_EQ(QApplication::focusWidget(), memo); // the disabled editor is skipped
        pressEnter();
        EXPECT_EQ(QApplication::focusWidget() == memo, c.staysInMemo);
        // A kept Enter becomes a line break in the memo; otherwise the focus moves to b and the
        // memo stays empty.
        EXPECT_EQ(memo->toPlainText() == "\n", c.staysInMemo);
    }
}

// The exemption is set on a container but must reach the editor inside it, while the rest of the
// window still treats Enter as Tab.
TEST(EnterAsTab, AControlThatKeepsEnterGetsItWhateverTheWindowDoes)
{
    QDialog window;
    auto* layout = new QVBoxLayout(&window);
    auto* painel = new QWidget;
    auto* dentro = new QLineEdit(painel);
    (new QVBoxLayout(painel))->addWidget(dentro);
    auto* fora = new QLineEdit;
    auto* depois = new QLineEdit;
    for (QWidget* w : {painel, static_cast<QWidget*>(fora), static_cast<QWidget*>(depois)})
        layout->addWidget(w);
    ui::installEnterAsTab(&window);
    ui::keepEnter(painel);
    window.show();
    QApplication::setActiveWindow(&window);
    focus(dentro);
    pressEnter();
    EXPECT_EQ(QApplication::focusWidget(), dentro) << "inside the control that keeps Enter";
    focus(fora);
    pressEnter();
    EXPECT_EQ(QApplication::focusWidget(), depois) << "elsewhere Enter moves on";
}

TEST_F(BindingTest, MaskedEditAndLookupCombo)
{
    // A masked edit stores the text without the literals when the mask does not save them.
    auto* cep = new QLineEdit(window.get());
    window->layout()->addWidget(cep);
    // The 0 in the middle part says that literals are not saved: 01310-100 on screen is 01310100
    // in the field.
    FieldBinding::maskedEdit(cep, q.get(), "NOME", "00000-000;0;_");
    q->edit();
    q->fieldByName("nome").setValue("01310100");
    EXPECT_EQ(cep->text(), "01310-100");
    focus(cep);
    type(cep, "04567-000");
    focus(outro);
    EXPECT_EQ(q->fieldByName("nome").asString(), "04567000");
    // Undoes the name change before the combo is tried on the same row.
    q->cancel();

    // A lookup combo lists another query's rows and stores the key of the chosen one.
    Query pais(&session());
    pais.setSql("select id, descricao from trelm.ds_pai order by id");
    pais.open();
    auto* lookup = new QComboBox(window.get());
    FieldBinding::lookupCombo(lookup, q.get(), "ID_PAI", &pais, "ID", "DESCRICAO");
    ASSERT_EQ(lookup->count(), 3);
    EXPECT_EQ(lookup->currentText(), "Primeiro");
    // Index 2 is the third row by id, Vazio, whose key is 3; the key is stored, not the position.
    lookup->setCurrentIndex(2);
    emit lookup->activated(2);
    EXPECT_EQ(q->fieldByName("id_pai").asInteger(), 3);
}

// Each case checks typing, storing and showing again for one mask, with ABC1234 and ABC1D23 both
// fitting the plate masks because the fifth character may be a digit or a letter.
TEST_F(BindingTest, EditMasksInTheModulesNotationTakeBothPlateFormatsAsTyped)
{
    // Typed key by key into the masked edit and left with Tab, as a clerk does; the mask is
    // given with the binding or afterwards (as a window does for a new document).
    const struct {
        // A leading > turns letters to capitals, so abc1234 shows as ABC 1234. Where the middle
        // part is 0 the space is dropped on storing; where it is 1 or left out, as in 0000000 0,
        // the literals are stored too.
        const char* mask;
        bool afterBinding;
        const char* typed;
        const char* shown;
        const char* stored;
    } cases[] = {
        {">LLL 0A00;0;_", false, "abc1234", "ABC 1234", "ABC1234"},
        {">LLL 0A00;0;_", false, "ABC1D23", "ABC 1D23", "ABC1D23"},
        {"aaa 9a99;0;_", true, "ABC1234", "ABC 1234", "ABC1234"},
        {"aaa 9a99;0;_", true, "ABC1D23", "ABC 1D23", "ABC1D23"},
        {"lll 9a99;0;_", true, "ABC1234", "ABC 1234", "ABC1234"},
        {"lll 9a99;0;_", false, "ABC1D23", "ABC 1D23", "ABC1D23"},
        {"0000000 0", true, "12345678", "1234567 8", "1234567 8"},
        {"!99/99/9999;1;_", false, "05032024", "05/03/2024", "05/03/2024"},
    };
    for (const auto& c : cases) {
        auto* edit = new QLineEdit(window.get());
        window->layout()->addWidget(edit);
        if (c.afterBinding) {
            FieldBinding::lineEdit(edit, q.get(), "NOME");
            ui::setEditMask(edit, QString::fromLatin1(c.mask));
        } else {
            FieldBinding::maskedEdit(edit, q.get(), "NOME", QString::fromLatin1(c.mask));
        }
        // The mask reads back in the notation it was given in, whichever way it was set.
        EXPECT_EQ(ui::editMaskOf(edit), QString::fromLatin1(c.mask));
        focus(edit);
        // Selects the name shown from the row, so that the typed keys replace it.
        QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(edit, QString::fromLatin1(c.typed));
        EXPECT_EQ(edit->displayText(), QString::fromLatin1(c.shown)) << c.mask << " " << c.typed;
        QTest::keyClick(edit, Qt::Key_Tab);
        QApplication::processEvents();
        EXPECT_EQ(q->fieldByName("nome").asString(), QString::fromLatin1(c.stored)) << c.mask << " " << c.typed;
        EXPECT_EQ(ui::editMaskValue(edit), QString::fromLatin1(c.stored)) << c.mask;
        // Shown again from the field through the mask.
        q->cancel();
        q->edit();
        // Takes the opposite way, from the stored text to the display, after the cancel has
        // dropped what was typed.
        q->fieldByName("nome").setValue(QString::fromLatin1(c.stored));
        EXPECT_EQ(edit->displayText(), QString::fromLatin1(c.shown)) << c.mask;
        q->cancel();
        // Removed at once, so that editors of earlier cases do not stay bound to NOME during the
        // next one.
        delete edit;
    }
}
