// What a clerk types is what the window's exit handlers see: typed through the focus chain (keys
// and Tab) into a record editor whose handlers were defined before or after its field bindings.

#include "tests/framework_forms/FormsFixture.h"

#include "framework/forms/U_Filter5.h"

#include <QFormLayout>
#include <QTest>

using namespace trelm;
using namespace trelm::test;

namespace {

// A record editor over trelm.teste_digitado: name, amount, notes and plate, each with an exit
// handler that reads its field; `E_Fim` (unbound) is where the last Tab lands.
class TEditorDigitado : public TF_DetailGrid5 {
public:
    // The handlers keep references to tabela and vistos, so both must outlive the editor.
    TEditorDigitado(dataset::Query& tabela, bool tratadoresAntes, QStringList& vistos)
    {
        setObjectName(QStringLiteral("F_EditorDigitado"));
        auto* form = new QFormLayout(Corpo);
        const auto novo = [&](const char* nome, const char* rotulo) {
            auto* e = new QLineEdit(Corpo);
            e->setObjectName(QString::fromLatin1(nome));
            form->addRow(QString::fromUtf8(rotulo), e);
            return e;
        };
        E_Nome = novo("E_Nome", "Nome");
        E_Valor = novo("E_Valor", "Valor");
        M_Obs = new QPlainTextEdit(Corpo);
        M_Obs->setObjectName(QStringLiteral("M_Obs"));
        // A QPlainTextEdit takes Tab as text by default; without this the Tab of digitaESai would
        // stay in the memo and its exit handler would not run.
        M_Obs->setTabChangesFocus(true);
        form->addRow(QStringLiteral("Observação"), M_Obs);
        E_Placa = novo("E_Placa", "Placa");
        E_Fim = novo("E_Fim", "Fim");
        const std::pair<QWidget*, const char*> campos[] = {{E_Nome, "NOME"}, {E_Valor, "VALOR"}, {M_Obs, "OBS"}, {E_Placa, "PLACA"}};
        const auto liga = [&] {
            ui::FieldBinding::lineEdit(E_Nome, &tabela, QStringLiteral("NOME"));
            ui::FieldBinding::numericEdit(E_Valor, &tabela, QStringLiteral("VALOR"));
            ui::FieldBinding::memo(M_Obs, &tabela, QStringLiteral("OBS"));
            // With this mask a typed abc1d23 reaches the field as ABC1D23: upper case, without the
            // blank that the mask shows.
            ui::FieldBinding::maskedEdit(E_Placa, &tabela, QStringLiteral("PLACA"), QStringLiteral(">LLL 0A00;0;_"));
        };
        const auto define = [&] {
            // The column name is captured as a QString of its own because the loop's variables are
            // gone when the handler runs; the table and the list are captured by reference.
            for (const auto& [controle, campo] : campos)
                DefineOnExit(controle, [&tabela, &vistos, campo = QString::fromLatin1(campo)](QWidget* sender) {
                    // Reads the field, not the widget, so an entry proves that the typed value had
                    // already reached the dataset when the handler ran.
                    vistos << sender->objectName() + u'=' + tabela.fieldByName(campo).asString();
                });
        };
        // Either order must give the same entries: if handlers simply ran in the order of
        // installation, the first branch could read the old value.
        if (tratadoresAntes) {
            define();
            liga();
        } else {
            liga();
            define();
        }
        FirstTabField = E_Nome;
    }

    QLineEdit* E_Nome;
    QLineEdit* E_Valor;
    QPlainTextEdit* M_Obs;
    QLineEdit* E_Placa;
    QLineEdit* E_Fim;
};

// Types into the focused control as a user does, over what it held, and leaves it with Tab.
void digitaESai(QWidget* controle, const QString& texto)
{
    controle->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    // Ctrl+A selects the old text so that the first key typed replaces it; without it the new
    // amount would be mixed with the 10 already there.
    QTest::keyClick(controle, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(controle, texto);
    QTest::keyClick(controle, Qt::Key_Tab);
    QApplication::processEvents();
}

class TypedValueTest : public FormsTest {
protected:
    void SetUp() override
    {
        FormsTest::SetUp();
        db().adminExec("create table trelm.teste_digitado (id numeric(10) primary key, nome varchar(40), valor numeric(12,2),"
                       " obs text, placa varchar(10));"
                       "grant select, insert, update, delete on trelm.teste_digitado to trelm_user;"
                       "insert into trelm.teste_digitado values (1, 'Carlos', 10, null, null);");
        tabela_ = std::make_unique<dataset::Query>(&sessao());
        dataset::Query& tabela = *tabela_;
        tabela.setSql(QStringLiteral("select id, nome, valor, obs, placa from trelm.teste_digitado order by id"));
        tabela.setCachedUpdates(true);
        tabela.setUpdateTable(QStringLiteral("trelm.teste_digitado"), {QStringLiteral("ID")},
                              {QStringLiteral("ID"), QStringLiteral("NOME"), QStringLiteral("VALOR"), QStringLiteral("OBS"),
                               QStringLiteral("PLACA")});
        tabela.open();
    }
    void TearDown() override
    {
        // The query was built on the session, so it goes before the base fixture takes its turn.
        tabela_.reset();
        FormsTest::TearDown();
    }
    // Goes to the table with its own select instead of through tabela_, so an edit still pending
    // in the dataset does not show. The column name is pasted into the SQL as it stands, and a
    // null comes back as a marker text.
    std::string noBanco(const char* coluna)
    {
        return admin(std::string("select coalesce(") + coluna + "::text, '<null>') from trelm.teste_digitado where id = 1");
    }

    std::unique_ptr<dataset::Query> tabela_;
};

TEST_F(TypedValueTest, ExitHandlersSeeTheTypedValueWhicheverWasInstalledFirst)
{
    dataset::Query& tabela = *tabela_;
    for (const bool tratadoresAntes : {false, true}) {
        // Declared before the editor so that it is destroyed after it: the handlers write into it.
        QStringList vistos;
        TEditorDigitado editor(tabela, tratadoresAntes, vistos);
        editor.show();
        ativa(editor);
        // In tab order, each with the text typed and the entry expected. In 1.500,50 the dot
        // groups thousands and the comma starts the decimals, so the field holds 1500.5 and its
        // text is 1500,5.
        const struct {
            QWidget* controle;
            const char* digitado;
            const char* visto;
        } casos[] = {
            {editor.E_Nome, "Ana Maria", "E_Nome=Ana Maria"},
            {editor.E_Valor, "1.500,50", "E_Valor=1500,5"},
            {editor.M_Obs, "pago em dinheiro", "M_Obs=pago em dinheiro"},
            {editor.E_Placa, "abc1d23", "E_Placa=ABC1D23"},
        };
        for (const auto& c : casos) {
            vistos.clear();
            digitaESai(c.controle, QString::fromUtf8(c.digitado));
            // Once, with the value typed (the first time, not the second).
            EXPECT_EQ(vistos, QStringList{QString::fromUtf8(c.visto)}) << c.digitado << (tratadoresAntes ? " (handler first)" : "");
        }
        EXPECT_EQ(QApplication::focusWidget(), editor.E_Fim);
        // Drops the typed values, so the second editor starts from the stored row again.
        tabela.cancel();
    }
    EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
}

TEST_F(TypedValueTest, AnAmountWithADotOutOfPlaceIsRefusedNamingTheFieldAndNothingIsSavedOverIt)
{
    dataset::Query& tabela = *tabela_;
    QStringList vistos;
    // Set up before the editor exists, this runs inside the modal loop that AlteraRegistro opens
    // below. The cast relies on the window name, which the editor's constructor sets.
    dialogos.modal([&](QDialog& w) {
        auto& editor = static_cast<TEditorDigitado&>(w);
        ativa(editor);
        editor.E_Valor->setFocus(); // leaving the name runs its handler, with what it holds
        QApplication::processEvents();
        // In 100.50 the last dot is followed by two digits and in 1.5.0 by one, so neither can be
        // grouping thousands, and the text is refused rather than read as 10050 or 150.
        for (const char* digitado : {"100.50", "1.5.0"}) {
            vistos.clear();
            erros.clear();
            digitaESai(editor.E_Valor, QString::fromLatin1(digitado));
            // A failed ASSERT leaves just this lambda, not the test; it is here to protect
            // erros[0].
            ASSERT_EQ(erros.size(), 1) << digitado;
            EXPECT_TRUE(erros[0].startsWith(QStringLiteral("Valor: '%1' não é um valor numérico válido").arg(QLatin1String(digitado))))
                << erros[0].toStdString();
            EXPECT_TRUE(vistos.isEmpty()) << digitado; // no handler runs on a refused value
            EXPECT_EQ(QApplication::focusWidget(), editor.E_Valor) << digitado; // the clerk is sent back
            EXPECT_DOUBLE_EQ(tabela.fieldByName(QStringLiteral("VALOR")).asFloat(), 10) << digitado;
        }
        // Saving with the refused text still there refuses it again and saves nothing.
        erros.clear();
        // click() does not move the focus, so this refusal comes from the save itself and not from
        // leaving the field.
        editor.B_Grava->click();
        EXPECT_EQ(erros.size(), 1);
        EXPECT_TRUE(editor.isVisible());
        erros.clear();
        EXPECT_EQ(noBanco("valor"), "10.00");
        // Corrected, it is taken, handled and saved.
        digitaESai(editor.E_Valor, QStringLiteral("100,50"));
        // One entry: the list was last emptied before 1.5.0, which ran no handler. The field's
        // text drops the final zero that the column's two decimals show in 100.50.
        EXPECT_EQ(vistos, QStringList{QStringLiteral("E_Valor=100,5")});
        editor.B_Grava->click();
    }, QStringLiteral("F_EditorDigitado"));
    TEditorDigitado editor(tabela, false, vistos);
    editor.AlteraRegistro(tabela);
    // Proves that the scripted window did appear; otherwise the checks in the lambda could be
    // skipped unnoticed.
    EXPECT_EQ(dialogos.remaining(), 0) << dialogos.texts().join(" | ").toStdString();
    EXPECT_EQ(noBanco("valor"), "100.50");
    EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
}

TEST_F(TypedValueTest, TheOkOfADialogFrameStaysOpenOnARefusedValue)
{
    dataset::Query& tabela = *tabela_;
    tabela.edit();
    TFilter5 filtro;
    auto* valor = new QLineEdit(&filtro);
    valor->setObjectName(QStringLiteral("E_Valor"));
    auto* layout = new QVBoxLayout(filtro.Corpo);
    layout->addWidget(valor);
    layout->addWidget(new QLineEdit(&filtro)); // where Tab goes
    ui::FieldBinding::numericEdit(valor, &tabela, QStringLiteral("VALOR"));
    // finished delivers 0 for Rejected and 1 for Accepted, so -1 means that the dialog has not
    // closed.
    int fechou = -1;
    QObject::connect(&filtro, &QDialog::finished, [&](int r) { fechou = r; });
    filtro.show();
    ativa(filtro);
    digitaESai(valor, QStringLiteral("100.50"));
    ASSERT_EQ(erros.size(), 1);
    erros.clear();
    // OK with the refused text still there: refused again, the dialog stays, the field keeps its value.
    filtro.SpeedButton2->click();
    QApplication::processEvents();
    EXPECT_EQ(erros.size(), 1);
    EXPECT_EQ(fechou, -1);
    EXPECT_TRUE(filtro.isVisible());
    EXPECT_DOUBLE_EQ(tabela.fieldByName(QStringLiteral("VALOR")).asFloat(), 10);
    erros.clear();
    digitaESai(valor, QStringLiteral("100,50"));
    filtro.SpeedButton2->click();
    EXPECT_EQ(fechou, QDialog::Accepted);
    EXPECT_DOUBLE_EQ(tabela.fieldByName(QStringLiteral("VALOR")).asFloat(), 100.5);
    tabela.cancel();
    EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
}

} // namespace
