// The payables list window driven through its controls: situation flags, the "PagFor" switch,
// the search field, the change rule for approved payables, deletion through the guards, and the
// calling contract other windows use to open or create a payable.
#include "tests/payables/TituloPagarFixture.h"

#include "framework/Registro.h"
#include "framework/trelm/U_TRELM.h"
#include "payables/JanelasTituloPagar.h"
#include "payables/U_Titulo_Pagar.h"
#include "platform/db/TransactionScope.h"
#include "platform/report/Printers.h"
#include "platform/report/Renderer.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/GridModel.h"
#include "tests/support/ScriptedDialogs.h"

#include <QCheckBox>
#include <QScopeGuard>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTableView>
#include <QToolButton>

#include <gtest/gtest.h>

namespace trelm::test {
namespace {

// The editor as the list drives it: records the calls; a new payable is saved as the editor's
// save does (post, apply, commit).
struct EditorFalso : payables::TituloPagarDetalhe {
    explicit EditorFalso(QStringList& registro) : chamadas(registro) {}
    QStringList& chamadas; // outlives the editor: the list releases it
    void NovoRegistro(dataset::Query&) override { chamadas << QStringLiteral("novo"); }
    // Only a raised gravacoes_ tells the list that something was written. With salva off, the call
    // stands for an edit the user cancelled.
    void AlteraRegistro(dataset::Query&) override
    {
        chamadas << QStringLiteral("altera");
        if (salva)
            ++gravacoes_; // as the editor's committed save counts itself
    }
    bool salva = false;
    void Visualiza(dataset::Query&) override { chamadas << QStringLiteral("visualiza"); }
    void ExcluiRegistro(dataset::Query&) override { chamadas << QStringLiteral("exclui"); }
    // Post closes the edit, applyUpdates sends it to the database, and the commit makes it visible
    // to other connections such as the administrator's. commitUpdates comes last, so the query
    // drops its pending changes only once they are stored.
    void MostraNovo(dataset::Query& q) override
    {
        chamadas << QStringLiteral("mostraNovo");
        db::TransactionScope t(*q.session());
        q.post();
        q.applyUpdates();
        t.commit();
        q.commitUpdates();
    }
};

// A printer that writes each printed document to a PDF file of its folder.
class ImpressoraPdf : public report::Printers {
public:
    // Takes the place of the installed printers for as long as the object lives, and the
    // destructor puts the earlier ones back. Declare it before the code that prints.
    ImpressoraPdf() : anterior_(report::installPrinters(this)) {}
    ~ImpressoraPdf() override { report::installPrinters(anterior_); }
    QStringList names() override { return {QStringLiteral("PDF")}; }
    // The file number is the count of files so far, giving impresso0.pdf, then impresso1.pdf. Both
    // lists grow together, so one index serves the file and its page count. The printer name and
    // the last argument are ignored.
    void print(const report::Document& doc, const QString&, int) override
    {
        const QString arquivo = pasta.filePath(QStringLiteral("impresso%1.pdf").arg(arquivos.size()));
        report::writePdf(doc, arquivo, 150);
        arquivos << arquivo;
        paginas << doc.pageCount();
    }
    // The folder is deleted with this object, so the files must be checked while it is alive.
    QTemporaryDir pasta;
    QStringList arquivos;
    QList<int> paginas;

private:
    report::Printers* anterior_;
};

// Drives a real list window with a fake editor behind it. Tests set up their rows, call
// abreJanela, move with vaiPara and click, then read the calls from chamadas_ or the result from
// the database.
class TituloPagarJanelaTest : public TituloPagarTest {
protected:
    // Species 3 is one the session user has no right to, so payables from 2000 up fall out of this
    // user's reach. The factory keeps a plain pointer to the latest editor, which lets a test
    // switch salva on it.
    void SetUp() override
    {
        TituloPagarTest::SetUp();
        sessao().execute(QStringLiteral("BEGIN TRELM.PKG_TRELM.SET_EMPRESA(:empresa); END;"),
                         db::Params().set(QStringLiteral("empresa"), 1));
        db().adminExec("update trelm_fin.titulo_pagar set sequencial_especie_titulo = 3 where sequencial_titulo_pagar >= 2000");
        anterior_ = payables::RegistraTituloPagarDetalhe([this](TF_Titulo_Pagar&) {
            auto e = std::make_unique<EditorFalso>(chamadas_);
            editor_ = e.get();
            return e;
        });
    }
    // The window goes first because its editor writes to chamadas_ and its queries use the
    // session. chamadas_ is declared after janela_, so leaving this to the destructors would free
    // the record before the window.
    void TearDown() override
    {
        janela_.reset();
        payables::RegistraTituloPagarDetalhe(anterior_);
        TituloPagarTest::TearDown();
    }
    // Creates the window by its menu path, as the application does. A second call replaces the
    // window, so references to the earlier one and its editor_ are no longer valid.
    TF_Titulo_Pagar& abreJanela()
    {
        janela_.reset(dynamic_cast<TF_Titulo_Pagar*>(CriaJanelaMenu(QString::fromUtf8("Financeiro/Títulos a Pagar"), nullptr)));
        EXPECT_TRUE(janela_);
        janela_->show();
        return *janela_;
    }
    // Walks the query to its end and so moves the current row. Call vaiPara after this, not
    // before, when the row matters.
    QList<int> lista() { return chaves(*janela_->Q_TituloPagar); }
    // A failed ASSERT leaves only this helper, and the test goes on at whatever row is current.
    // The payable must be in the list under the situations now checked.
    void vaiPara(int chave)
    {
        ASSERT_TRUE(janela_->Q_TituloPagar->locate(QStringLiteral("SEQUENCIAL_TITULO_PAGAR"), chave));
    }

    std::unique_ptr<TF_Titulo_Pagar> janela_;
    EditorFalso* editor_ = nullptr; // valid while its list lives
    QStringList chamadas_;
    payables::FabricaTituloPagarDetalhe anterior_;
};

TEST_F(TituloPagarJanelaTest, SituacoesPagForEPesquisa)
{
    // Both payables have an electronic payment, but only 1006 has no return yet. The "PagFor"
    // search below must find that one and leave out 1007.
    db().adminExec("insert into trelm_fin.item_pagamento_eletronico (id_item_pagamento_eletronico, sequencial_titulo_pagar, retorno) "
                   "values (1, 1006, null), (2, 1007, 'O')");
    TF_Titulo_Pagar& j = abreJanela();
    EXPECT_EQ(j.Combo_Empresa->currentText(), QStringLiteral("<Todas>"));
    // The code in the two-digit mask with its sign position.
    EXPECT_EQ(j.Combo_Empresa->itemText(j.Combo_Empresa->findData(1)), QStringLiteral("( 01) FRIGORIFICO TESTE"));
    EXPECT_FALSE(j.B_Recibo->isVisible());
    EXPECT_EQ(j.v_origem, QStringLiteral("T"));
    // Open and not yet due (the fixture's dates lie before and after today).
    for (int chave : lista())
        EXPECT_TRUE(j.Q_TituloPagar->valueAt(lista().indexOf(chave), QStringLiteral("DATA_BAIXA")).isNull());
    EXPECT_FALSE(lista().contains(1003));

    // Turning on "PagFor" checks situations 1 and 3 and clears 2. The exclusion works both ways,
    // as checking 2 further down clears "PagFor" again.
    j.CheckBox4->setChecked(true);
    EXPECT_TRUE(j.CheckBox1->isChecked());
    EXPECT_TRUE(j.CheckBox3->isChecked());
    EXPECT_FALSE(j.CheckBox2->isChecked());
    j.B_Pesquisa->click();
    EXPECT_EQ(lista(), QList<int>{1006});
    j.CheckBox2->setChecked(true);
    EXPECT_FALSE(j.CheckBox4->isChecked());

    // "Valor" compares only; "Favorecido" starting with a lower-cased text.
    j.ComboBox1->setCurrentIndex(9);
    EXPECT_EQ(j.ComboBox2->count(), 6);
    // The field is chosen before the operator because each field brings its own operator list. The
    // position of "Iniciado" is therefore looked up by text after the change.
    j.ComboBox1->setCurrentIndex(4);
    j.ComboBox2->setCurrentIndex(j.ComboBox2->findText(QStringLiteral("Iniciado")));
    j.RadioMinuscula->setChecked(true);
    j.Word_Search->setText(QStringLiteral("EXPORT"));
    j.B_Pesquisa->click();
    // The radio changes the case of the typed text and the operator adds the wildcard, so "EXPORT"
    // is bound as "export%".
    EXPECT_EQ(j.Q_TituloPagar->param(QStringLiteral("FAVORECIDO")).toString(), QStringLiteral("export%"));
    EXPECT_TRUE(lista().isEmpty()); // the names are stored in capitals
    // The text stays as typed. Only the radio changes, and the same search now finds the payable.
    j.RadioMaiuscula->setChecked(true);
    j.B_Pesquisa->click();
    EXPECT_EQ(lista(), QList<int>{1004});
}

// Each search parameter comes back as its own column: the value bound for the field searched,
// Null for every other one, and Null again once the search text is cleared.
TEST_F(TituloPagarJanelaTest, ParametrosDaPesquisaComoColunas)
{
    const QStringList colunas = {"P_NUMERO_TITULO", "P_CODIGO_ESPECIE", "P_NUMERO_TITULO_BANCO", "P_FAVORECIDO",
                                 "P_NOME_FANTASIA", "P_DATA_EMISSAO", "P_DATA_VENCIMENTO", "P_DATA_BAIXA", "P_VALOR",
                                 "P_CODIGO_FORNECEDOR", "P_NUMERO_ORDEM_VENDA", "P_NUMERO_REFERENCIA_FRIGORIFICO",
                                 "P_NUMERO_REFERENCIA_CLIENTE"};
    // One search and the single column expected to carry its value. The type of valor also picks
    // how the two are compared.
    struct Caso { int campo; const char* operador; const char* texto; const char* coluna; QVariant valor; };
    // "Contendo" puts a wildcard on both sides and "Iniciado" only at the end. Lower-case "export"
    // is bound in capitals without touching the radios, and "1,50" is read with a decimal comma as
    // 1.5.
    const Caso casos[] = {
        {0, "Contendo", "100/", "P_NUMERO_TITULO", QStringLiteral("%100/%")},
        {4, "Iniciado", "export", "P_FAVORECIDO", QStringLiteral("EXPORT%")},
        {7, ">", "01/01/2000", "P_DATA_VENCIMENTO", QDateTime(QDate(2000, 1, 1), QTime(0, 0))},
        {9, ">=", "1,50", "P_VALOR", 1.5},
        {9, ">=", "", "", QVariant()},
    };
    TF_Titulo_Pagar& j = abreJanela();
    // The parameter columns can be read only from a row, so more situations are included to keep
    // each search from coming back empty.
    j.CheckBox2->setChecked(true);
    j.CheckBox3->setChecked(true);
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.coluna);
        j.ComboBox1->setCurrentIndex(c.campo);
        j.ComboBox2->setCurrentIndex(j.ComboBox2->findText(QString::fromLatin1(c.operador)));
        j.Word_Search->setText(QString::fromLatin1(c.texto));
        j.B_Pesquisa->click();
        // This also moves the cursor, which does no harm: the parameter columns hold the same
        // values in every row.
        ASSERT_FALSE(lista().isEmpty());
        for (const QString& coluna : colunas) {
            const QVariant v = j.Q_TituloPagar->fieldByName(coluna).value();
            // Dates are compared by day alone and numbers as doubles, since the database may
            // return another type or time part than the one bound.
            if (coluna == QLatin1String(c.coluna) && c.valor.typeId() == QMetaType::QDateTime)
                EXPECT_EQ(v.toDateTime().date(), c.valor.toDateTime().date()) << coluna.toStdString();
            else if (coluna == QLatin1String(c.coluna) && c.valor.typeId() == QMetaType::Double)
                EXPECT_DOUBLE_EQ(v.toDouble(), c.valor.toDouble()) << coluna.toStdString();
            else if (coluna == QLatin1String(c.coluna))
                EXPECT_EQ(v.toString(), c.valor.toString()) << coluna.toStdString();
            else
                EXPECT_TRUE(v.isNull()) << coluna.toStdString() << " = " << v.toString().toStdString();
        }
    }
}

TEST_F(TituloPagarJanelaTest, EmpresaEscolhidaMantemAPesquisaEColunasFormatadas)
{
    TF_Titulo_Pagar& j = abreJanela();
    j.CheckBox1->setChecked(true);
    j.CheckBox3->setChecked(true);
    j.ComboBox1->setCurrentIndex(4); // "Favorecido"
    j.ComboBox2->setCurrentIndex(j.ComboBox2->findText(QStringLiteral("Iniciado")));
    j.Word_Search->setText(QStringLiteral("export"));
    j.B_Pesquisa->click();
    EXPECT_EQ(lista(), QList<int>{1004});
    // Choosing a company opens again through the search field, as often as it is chosen.
    for (int vez = 0; vez < 2; ++vez) {
        // Qt sends activated only for a user's choice, not for setCurrentIndex, so the signal is
        // emitted by hand. The second round picks the same company again and must not disturb the
        // search already in place.
        j.Combo_Empresa->setCurrentIndex(j.Combo_Empresa->findData(1));
        emit j.Combo_Empresa->activated(j.Combo_Empresa->currentIndex());
        EXPECT_EQ(lista(), QList<int>{1004}) << vez;
    }
    QStringList titulos;
    for (int c = 0; c < j.Modelo->columnCount(); ++c)
        titulos << j.Modelo->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
    // mid(17) runs to the end, so this fixes the headings from the eighteenth column on and also
    // that nothing follows them.
    EXPECT_EQ(titulos.mid(17), (QStringList{"Modalidade Pagamento", "Banco Pagamento", "Agência Pagamento",
                                            "Conta Corrente Pagamento", "Documento Pagamento", "No. Ordem Venda",
                                            "No. Referência Frigorífico", "No. Frigorífico Cliente"}));
    dataset::Query& q = *j.Q_TituloPagar;
    // Amounts show two decimals, while the rate columns need four. The leading comma asks for
    // thousands separators.
    EXPECT_EQ(q.fieldByName(QStringLiteral("TAXA_BOLETO")).displayFormat, QStringLiteral(",0.00"));
    EXPECT_EQ(q.fieldByName(QStringLiteral("COTACAO_HOJE")).displayFormat, QStringLiteral(",0.0000"));
    EXPECT_EQ(q.fieldByName(QStringLiteral("VALOR_CAMBIO")).displayFormat, QStringLiteral(",0.0000"));
}

TEST_F(TituloPagarJanelaTest, RegraDeAlteracaoEExclusao)
{
    // Three cases: 1002 is approved in company 1, which forbids changes; 1004 has its mark in
    // company 2, which allows them; 1001 has no approval row. Origin 'M' on 1001 matters only for
    // the deletion below.
    db().adminExec("insert into trelm_fin.titulo_pagar_aprovacao (id_titulo_pagar_aprovacao, sequencial_titulo_pagar, tipo) "
                   "values (1, 1002, 'A'), (2, 1004, 'V');"
                   "update trelm_fin.titulo_pagar set codigo_empresa = 2, codigo_empresa_local = 2 where sequencial_titulo_pagar = 1004;"
                   "update trelm_fin.titulo_pagar set origem = 'M' where sequencial_titulo_pagar = 1001");
    // A due date far ahead keeps the payable open and not yet due, so the list shows it without
    // touching the situation boxes.
    titulo(3005, 1, 1, "date '2099-06-01'");
    TF_Titulo_Pagar& j = abreJanela();
    vaiPara(1002); // approved, company 1 does not allow changing it
    j.B_Altera->click();
    vaiPara(1004); // visaed, company 2 allows it
    j.B_Altera->click();
    vaiPara(1001);
    j.B_Altera->click();
    // The approved payable opens for viewing only, and the other two open for change. The order of
    // the entries follows the clicks.
    EXPECT_EQ(editor_->chamadas, (QStringList{"visualiza", "altera", "altera"}));
    EXPECT_EQ(editor_->AtivaOuDesativa, 1);

    // Without the editor the list deletes through the guards itself.
    janela_.reset();
    // An empty factory leaves the list without an editor. The old window is released first because
    // its editor came from the earlier factory.
    payables::RegistraTituloPagarDetalhe({});
    abreJanela();
    vaiPara(1001);
    {
        // The answers must be queued before the click, as the dialogs open inside it. Here the
        // question is confirmed first, and only then does the origin rule refuse.
        ScriptedDialogs d;
        d.yes(QStringLiteral("Deseja excluir registro?"))
            .ok(QString::fromUtf8("Só é permitido excluir Títulos de Origem Notas de Entrada"));
        janela_->B_Exclui->click();
    }
    vaiPara(3005);
    {
        ScriptedDialogs d;
        d.yes(QStringLiteral("Deseja excluir registro?"));
        janela_->B_Exclui->click();
    }
    // One row left of two: 1001 was refused, and 3005, with the default origin 'D', was deleted.
    EXPECT_EQ(admin("select count(*) from trelm_fin.titulo_pagar where sequencial_titulo_pagar in (1001, 3005)"), "1");
}

TEST_F(TituloPagarJanelaTest, LogSoDoQueFoiGravado)
{
    db().adminExec("update trelm.config_trelm set ativa_log_auditoria = 0");
    MarcaJanelaNavegacaoCriada();
    titulo(3005, 1, 1, "date '2099-06-01'");
    // Reduces each log row to its action and the text before the first semicolon, as in
    // "ALTERAR:Chave: 3005". With no rows, coalesce gives an empty text, so "nothing logged" can
    // be compared directly.
    const auto logs = [&] {
        return admin("select coalesce(string_agg(action || ':' || split_part(observacao, ';', 1), ',' order by data, action), '') "
                     "from trelm.log_trelm");
    };
    // A change cancelled in the editor wrote nothing; a saved one is logged.
    TF_Titulo_Pagar& j = abreJanela();
    vaiPara(3005);
    j.B_Altera->click();
    EXPECT_EQ(logs(), "");
    // The same payable and the same click as before; only the editor's report of a save differs,
    // so that alone decides whether a row is logged.
    editor_->salva = true;
    j.B_Altera->click();
    EXPECT_EQ(logs(), "ALTERAR:Chave: 3005");
    // Starts the deletion part from an empty log, so the checks below see only what deleting
    // writes.
    db().adminExec("delete from trelm.log_trelm");

    // Deleting: "No", then a refusal, then a deletion; only the last is logged, with its own text.
    janela_.reset();
    payables::RegistraTituloPagarDetalhe({});
    db().adminExec("update trelm_fin.titulo_pagar set origem = 'M' where sequencial_titulo_pagar = 1001");
    abreJanela();
    vaiPara(3005);
    {
        // Answering "No" stops before any rule is checked, so no second dialog is queued.
        ScriptedDialogs d;
        d.no(QStringLiteral("Deseja excluir registro?"));
        janela_->B_Exclui->click();
    }
    vaiPara(1001);
    {
        ScriptedDialogs d;
        d.yes(QStringLiteral("Deseja excluir registro?"))
            .ok(QString::fromUtf8("Só é permitido excluir Títulos de Origem Notas de Entrada"));
        janela_->B_Exclui->click();
    }
    // Covers both attempts, the one declined by the user and the one refused by the rule.
    EXPECT_EQ(logs(), "");
    vaiPara(3005);
    // Read before the deletion, since the row is gone afterwards and the log text is built from
    // its number.
    const std::string numero = admin("select numero_titulo from trelm_fin.titulo_pagar where sequencial_titulo_pagar = 3005");
    {
        ScriptedDialogs d;
        d.yes(QStringLiteral("Deseja excluir registro?"));
        janela_->B_Exclui->click();
    }
    EXPECT_EQ(logs(), "EXCLUIR:Número: " + numero);
}

// The payables' audit has its own rule: with auditing on, a change saved by the schema owner's
// session is logged too.
TEST_F(TituloPagarJanelaTest, LogDaSessaoDoDonoDoEsquema)
{
    // The list filters by the species granted to its user. Another user is about to open it, so
    // species 1, used by 3005, is granted to that user too.
    db().adminExec("update trelm.config_trelm set ativa_log_auditoria = 0;"
                   "insert into trelm_fin.especie_titulo_usuario (id_especie_titulo, usuario) values (1, 'TRELM');");
    titulo(3005, 1, 1, "date '2099-06-01'");
    PGconn* dono = PQconnectdb(db().conninfo("trelm", setting("TRELM_OWNER_PASSWORD")).c_str());
    ASSERT_EQ(PQstatus(dono), CONNECTION_OK) << PQerrorMessage(dono);
    db::Session s;
    s.adopt(dono);
    // From here on the application works through the owner's connection. The earlier session is
    // kept so that it can be put back.
    db::Session* anterior = RegistraDatabase1(&s);
    // Runs on every way out, including a failed ASSERT. The window goes first because its queries
    // use s, then the earlier session returns. s lets go of the connection before PQfinish closes
    // it, so it has a single owner.
    const auto devolve = qScopeGuard([&] {
        janela_.reset();
        RegistraDatabase1(anterior);
        s.release();
        PQfinish(dono);
    });
    ASSERT_EQ(UsuarioAtual(), QStringLiteral("TRELM"));
    // The company is set per database session. The one chosen in SetUp belongs to the other
    // connection and does not carry over.
    s.execute(QStringLiteral("BEGIN TRELM.PKG_TRELM.SET_EMPRESA(:empresa); END;"), db::Params().set(QStringLiteral("empresa"), 1));
    TF_Titulo_Pagar& j = abreJanela();
    vaiPara(3005);
    // The editor already exists once the window is open, so it can be switched before the first
    // click.
    editor_->salva = true;
    j.B_Altera->click();
    EXPECT_EQ(admin("select lower(usuario) || '|' || action || '|' || split_part(observacao, ';', 1) from trelm.log_trelm"),
              "trelm|ALTERAR|Chave: 3005");
}

TEST_F(TituloPagarJanelaTest, ContratoDeChamada)
{
    // A payable the user may not see: no row, no editor.
    EXPECT_FALSE(payables::AbreTituloPagar(nullptr, 2001));
    // Only a payable found in the user's list reaches the editor and the callback. 2001 has the
    // species this user lacks, so the check below finds a single call, from 1001.
    EXPECT_TRUE(payables::AbreTituloPagar(nullptr, 1001, [](payables::TituloPagarDetalhe& e) { e.restringeNovo(); }));
    EXPECT_EQ(chamadas_, QStringList{"altera"});

    // A created payable gets the defaults, the caller's fields, and passes the rules.
    payables::NovoTituloPagar pedido;
    // Fills the new record after the defaults, so these values win. Fields not set here keep what
    // the defaults gave them.
    pedido.preenche = [](dataset::Query& q) {
        q.fieldByName(QStringLiteral("ORIGEM")).setValue(QStringLiteral("A"));
        q.fieldByName(QStringLiteral("CODIGO_FORNECEDOR")).setValue(10);
        q.fieldByName(QStringLiteral("RAZAO_SOCIAL_FORNECEDOR")).setValue(QStringLiteral("JOAO PECUARISTA DA SILVA"));
        q.fieldByName(QStringLiteral("VALOR")).setValue(1234.5);
        q.fieldByName(QStringLiteral("NUMERO_TITULO")).setValue(QStringLiteral("ADT-1"));
        q.fieldByName(QStringLiteral("DATA_VENCIMENTO")).setValue(QDateTime(QDate(2026, 6, 1), QTime()));
    };
    // The fake editor saves and commits during this call, which is why the administrator's query
    // below can see the row.
    const double chave = payables::CriaTituloPagar(nullptr, pedido);
    ASSERT_GT(chave, 0);
    // Converted to an integer first, because std::to_string on a double would add decimals, as in
    // "3006.000000".
    const std::string k = std::to_string(qlonglong(chave));
    // Origin and value come from the caller. Species "DUP", company 1, the "." as bank number and
    // the zero fine are the defaults.
    EXPECT_EQ(admin("select codigo_especie || '/' || origem || '/' || valor || '/' || codigo_empresa_local || '/' || "
                    "numero_titulo_banco || '/' || multa from trelm_fin.titulo_pagar where sequencial_titulo_pagar = " + k),
              "DUP/A/1234.5/1/./0");
}

TEST_F(TituloPagarJanelaTest, ReciboDiretoNaImpressora)
{
    // Set before the window opens, since the receipt button, hidden in the first test, depends on
    // this configuration. The payment of 150 gives 1006 something to issue a receipt for.
    db().adminExec("update trelm.config_trelm set recibo_titulo_pagar = 1, imprime_recibo_pagar = 'LAYOUT_B';"
                   "insert into trelm_fin.tipo_baixa (codigo_tipo_baixa, descricao, pagar, tipo) values (71, 'PAGAMENTO', 1, 'B');"
                   "insert into trelm_fin.pagamento_titulo (id_pagamento_titulo, sequencial_titulo_pagar, data, valor_bruto, "
                   "valor_liquido, codigo_tipo_baixa) values (71, 1006, date '2026-03-05', 150, 150, 71)");
    ImpressoraPdf impressora;
    TF_Titulo_Pagar& j = abreJanela();
    EXPECT_TRUE(j.B_Recibo->isVisible());
    j.CheckBox2->setChecked(true);
    j.CheckBox3->setChecked(true);
    j.B_Pesquisa->click();
    vaiPara(1006);
    // Nothing selected: the message, nothing printed.
    {
        ScriptedDialogs dialogos;
        dialogos.ok(QString::fromUtf8("É necessário selecionar o(s) Título(s)"));
        // Moving to 1006 made it the grid's current row and so may have selected it. The selection
        // is cleared to reach the message.
        j.DBGrid1->view()->clearSelection();
        j.B_ReciboClick(false);
        EXPECT_TRUE(impressora.arquivos.isEmpty());
    }
    // Selected: straight to the printer, one page of two copies, no preview.
    j.DBGrid1->view()->selectRow(j.Q_TituloPagar->recNo());
    // Record numbers count from zero here, as the grid's rows do, so recNo served directly as the
    // row selected above.
    j.B_ReciboClick(false);
    ASSERT_EQ(impressora.arquivos.size(), 1);
    EXPECT_EQ(impressora.paginas[0], 1);
    // A rough check that the PDF has real content and is not just an empty file.
    EXPECT_GT(QFileInfo(impressora.arquivos[0]).size(), 1000);
}

TEST_F(TituloPagarJanelaTest, SolicitacaoDeChequeMarcaOsSelecionados)
{
    TF_Titulo_Pagar& j = abreJanela();
    // The button is hidden in this setup, so the test calls its handler directly.
    EXPECT_FALSE(j.b_solicitacao->isVisible());
    j.CheckBox2->setChecked(true);
    j.CheckBox3->setChecked(true);
    j.B_Pesquisa->click();
    // Sorted by key, so the result does not depend on the order of selection or update.
    const auto pedidos = [this] {
        return db().adminValue("select string_agg(sequencial_titulo_pagar::text, ',' order by sequencial_titulo_pagar) "
                               "from trelm_fin.titulo_pagar where pedido_cheque = 1");
    };
    // Moving the list moves the grid's current row, which starts a new selection: move first.
    const QList<int> linhas = lista();
    j.Q_TituloPagar->setRecNo(linhas.indexOf(1005));
    j.DBGrid1->view()->clearSelection();
    // Select without Clear adds each row to the selection. The rows come from the saved key list,
    // as reading the list again would move the current row and lose the selection.
    for (int chave : {1003, 1005})
        j.DBGrid1->view()->selectionModel()->select(j.DBGrid1->view()->model()->index(linhas.indexOf(chave), 0),
                                                    QItemSelectionModel::Select | QItemSelectionModel::Rows);
    {
        ScriptedDialogs d;
        // The selection survives a cancelled print, so the second call works on the same two
        // payables.
        d.print(false); // no printer chosen: nothing marked
        j.b_solicitacaoClick();
    }
    EXPECT_EQ(pedidos(), "");
    {
        ScriptedDialogs d;
        d.print(true);
        j.b_solicitacaoClick();
    }
    // Only the two selected payables are marked, and only after the printer dialog was accepted.
    EXPECT_EQ(pedidos(), "1003,1005");
}

} // namespace
} // namespace trelm::test
