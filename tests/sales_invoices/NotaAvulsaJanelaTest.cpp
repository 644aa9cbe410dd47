// The manual-note browse driven offscreen through its controls: the situation boxes and their
// letters, the legend captions and row colours, command availability, change or view through
// the editor, delete refusals, the e-document manager, the release for a new printing, the
// duplicate printout, the tax lines on closing and a note printed through its configured routine.
#include "tests/sales_invoices/NotaAvulsaBrowse.h"

#include "framework/trelm/U_TRELM.h"
#include "platform/ui/GridModel.h"
#include "platform/ui/DataGrid.h"
#include "sales_invoices/ConsultasNotaAvulsa.h"
#include "sales_invoices/ConsultasNotaFaturada.h"
#include "sales_invoices/U_Nota_Faturada.h"
#include "tests/support/ScriptedDialogs.h"

#include <QAction>
#include <QItemSelectionModel>
#include <QTableView>
#include <QToolButton>

#include <gtest/gtest.h>

namespace trelm::test {
namespace {

using NotaAvulsaJanelaTest = NotaAvulsaBrowseTest;

// Returns the note keys in row order, so comparisons with an expected list check the sorting as
// well as the filter. Rows are read by index, without stepping the query's cursor.
QList<int> chaves(dataset::Query& q)
{
    QList<int> r;
    for (int i = 0; i < q.recordCount(); ++i)
        r << q.valueAt(i, QStringLiteral("SEQUENCIAL_NOTA_SAIDA")).toInt();
    return r;
}

TEST_F(NotaAvulsaJanelaTest, CaixasDeSituacaoFiltramPorLetra)
{
    TF_Nota_Avulsa& j = abre(1);
    // The divergent note is "D", never "P"; 'F' and other companies' or origins' notes never show.
    EXPECT_EQ(chaves(notas()), (QList<int>{107, 106, 105, 104, 103, 102, 101}));
    struct Caso {
        QCheckBox* caixa;
        QList<int> notas;
    };
    // The last case has no box: with nothing ticked the search must list nothing, not everything.
    const Caso casos[] = {{j.CkbAbertas, {101}},    {j.CkbDivergentes, {102}}, {j.CkbEmEmissao, {103}},
                          {j.CkbEmitidas, {105, 104}}, {j.CkbCanceladas, {106}},  {j.CkbDenegadas, {107}},
                          {nullptr, {}}};
    for (const Caso& c : casos) {
        // Comparing pointers ticks exactly one box per round; when `caixa` is null none matches
        // and all six are cleared.
        for (QCheckBox* cb : {j.CkbAbertas, j.CkbDivergentes, j.CkbEmEmissao, j.CkbEmitidas, j.CkbCanceladas, j.CkbDenegadas})
            cb->setChecked(cb == c.caixa);
        j.B_Localiza->click();
        EXPECT_EQ(chaves(notas()), c.notas) << (c.caixa ? c.caixa->objectName().toStdString() : "none");
    }
    // Only a letter put under key 0 by other means lists the note in 'F'.
    LimpaClausulaIn(0);
    // Key 0 has just been emptied, so F is the one letter in effect. The browse's SQL is run
    // directly below because no box stands for that letter.
    InsereClausulaIn(0, QStringLiteral("F"));
    dataset::Query q(&sessao());
    q.setSql(sales_invoices::SqlNotaSaida());
    q.setParam(QStringLiteral("EMPRESA"), 1);
    q.setParam(QStringLiteral("DATA_INICIAL"), QDateTime(QDate(2026, 1, 1), QTime()));
    // Qt turns an invalid QTime beside a valid date into midnight, so this limit is the start of
    // 31 December, not its end.
    q.setParam(QStringLiteral("DATA_FINAL"), QDateTime(QDate(2026, 12, 31), QTime()));
    q.open();
    EXPECT_EQ(chaves(q), QList<int>{108});
}

// A browse as created, before the user touches a box, lists the notes still in work: open,
// divergent and being issued.
TEST_F(NotaAvulsaJanelaTest, AbreComAbertasDivergentesEEmEmissao)
{
    // Built from its menu path instead of through abre, so the boxes keep the state the window
    // itself gives them. The path has to match the registered text, accents included. No parent is
    // passed, and the unique_ptr owns the window; a result of another type becomes null and stops
    // the test at the assertion.
    std::unique_ptr<TF_Nota_Avulsa> j(
        dynamic_cast<TF_Nota_Avulsa*>(CriaJanelaMenu(QString::fromUtf8("Fiscal/Nota Fiscal de Saída Manual"), nullptr)));
    ASSERT_TRUE(j);
    j->AbreEmpresas(1);
    // The period spans the whole year, so it is the boxes that keep notes 104 to 107 out.
    j->ADTDataInicial->setDate(QDate(2026, 1, 1));
    j->ADTDataFinal->setDate(QDate(2026, 12, 31));
    j->B_LocalizaClick();
    EXPECT_EQ(chaves(*j->Q_Nota_Saida), (QList<int>{103, 102, 101}));
}

TEST_F(NotaAvulsaJanelaTest, LegendasECoresDasLinhas)
{
    TF_Nota_Avulsa& j = abre(1, true);
    EXPECT_EQ(j.CkbAbertas->text(), QString::fromUtf8("* Não Emitidas"));
    EXPECT_EQ(j.CkbCanceladas->text(), QStringLiteral("* Canceladas"));
    EXPECT_EQ(j.CkbEmitidas->palette().color(QPalette::WindowText), QColor(Qt::blue));
    EXPECT_EQ(j.ADTDataFinal->date(), QDate(2026, 12, 31)); // set by the test after showing
    // An unknown letter is painted as cancelled.
    db().adminExec("update trelm_mat.nota_saida set situacao = 'X' where sequencial_nota_saida = 106");
    // The letter was changed behind the browse's back, so the search has to read the rows again
    // before the colours are compared.
    j.B_Localiza->click();
    j.DBGrid1->view()->clearFocus();
    for (int linha = 0; linha < notas().recordCount(); ++linha) {
        const QString s = notas().valueAt(linha, QStringLiteral("SITUACAO_NOTA")).toString();
        // The expected colour is taken from the legend box itself rather than from a constant, so
        // the test fails when rows and legend drift apart. The final branch serves the cancelled
        // letter and also the unknown X.
        QCheckBox* esperada = s == "I" ? j.CkbEmitidas : s == "P" ? j.CkbAbertas : s == "D" ? j.CkbDivergentes
                            : s == "G" ? j.CkbEmEmissao : s == "R" ? j.CkbDenegadas : j.CkbCanceladas;
        EXPECT_EQ(j.Modelo->foreground(linha, 0), esperada->palette().color(QPalette::WindowText)) << s.toStdString();
    }
}

TEST_F(NotaAvulsaJanelaTest, DisponibilidadeEAbertura)
{
    // This link makes 103 a transfer note, which is why its expected calls below begin with
    // "transferencia" instead of the two enabling calls.
    db().adminExec("insert into trelm_mat.transferencia (id_transferencia, sequencial_nota_saida) values (1, 103)");
    TF_Nota_Avulsa& j = abre(1);
    struct Caso {
        int nota;
        bool altera, exclui;
        QStringList chamadas;
    };
    // The calls are compared in order: the editor's mode is set first and the record method comes
    // last. Notes 104 and 105 keep the change button enabled although they are merely shown, with
    // controls and commands off. Notes 106 and 107 have it disabled, yet the handler still opens
    // them through "consulta".
    const Caso casos[] = {
        {101, true, true, {"controles", "comandos", "altera"}},
        {103, true, true, {"transferencia", "altera"}},
        {104, true, true, {"semControles", "semComandos", "visualiza"}}, // issued by hand: may be deleted
        {105, true, false, {"semControles", "semComandos", "visualiza"}},
        {106, false, false, {"controles", "comandos", "consulta"}},
        {107, false, false, {"controles", "comandos", "consulta"}},
    };
    for (const Caso& c : casos) {
        vaiPara(c.nota);
        EXPECT_EQ(j.B_Altera->isEnabled(), c.altera) << c.nota;
        EXPECT_EQ(j.Altera1->isEnabled(), c.altera) << c.nota;
        EXPECT_EQ(j.B_Exclui->isEnabled(), c.exclui) << c.nota;
        // The same fake editor serves every round and keeps appending, so the record is emptied
        // before each call.
        editor_->chamadas.clear();
        // The handler is called directly because click() on a disabled Qt button does nothing, and
        // 106 and 107 would then never reach the editor.
        j.B_AlteraClick();
        EXPECT_EQ(editor_->chamadas, c.chamadas) << c.nota;
    }
    editor_->chamadas.clear();
    j.B_Novo->click();
    EXPECT_EQ(editor_->chamadas, (QStringList{"controles", "comandos", "novo"}));

    // Without an editor the commands say so.
    sales_invoices::Janelas_NotaAvulsa().notaAvulsaDetalhe = nullptr;
    // The second browse is opened after the factory was cleared, so it has no editor to obtain.
    TF_Nota_Avulsa& k = abre(1);
    ScriptedDialogs d;
    // The expected text is a fragment that starts inside the quoted window name, hence the lone
    // quotation mark.
    d.ok(QString::fromUtf8("Detalhes da Nota Fiscal de Saída Manual\" não está registrada"));
    k.B_Novo->click();
}

TEST_F(NotaAvulsaJanelaTest, ExclusaoRecusadaAntesDaConfirmacao)
{
    // Note 101 gets a line and 102 a linked receivable, one reason for refusal each. Receivable 2
    // has no link to a note, and 103 stays free to be deleted.
    db().adminExec(
        "insert into trelm_mat.item_nota_servico (sequencial_item_nota_servico, sequencial_nota_saida) values (1, 101);"
        "insert into trelm_fin.titulo_receber (sequencial_titulo_receber, codigo_empresa, valor) values (1, 1, 10), (2, 1, 10);"
        "insert into trelm_fin.relacionamento_titulo_receber (chave, sequencial_titulo_receber, sequencial_nota_saida) values (1, 1, 102)");
    TF_Nota_Avulsa& j = abre(1);
    ScriptedDialogs d;
    // The answers follow the clicks below: the refusal for 101, the refusal for 102, then No and
    // Yes for 103. No question is queued for the first two, so a refusal that still went on to ask
    // for confirmation would upset the script.
    d.ok(QStringLiteral("A nota possui item(ns)")).ok(QString::fromUtf8("A nota possui Título(s) a Receber")).no(QStringLiteral("Deseja excluir registro?"))
        .yes(QStringLiteral("Deseja excluir registro?"));
    vaiPara(101);
    j.B_Exclui->click();
    vaiPara(102);
    j.B_Exclui->click();
    vaiPara(103);
    j.B_Exclui->click();
    EXPECT_EQ(valor("select count(*) from trelm_mat.nota_saida where sequencial_nota_saida = 103"), "1");
    // There is no vaiPara here: after the No, the browse must still stand on 103 for this second
    // attempt.
    j.B_Exclui->click();
    // Of the three notes the two refused ones remain. The next check makes sure the deleted one
    // has also left the list.
    EXPECT_EQ(valor("select count(*) from trelm_mat.nota_saida where sequencial_nota_saida in (101, 102, 103)"), "2");
    EXPECT_FALSE(chaves(notas()).contains(103));
}

TEST_F(NotaAvulsaJanelaTest, GerenciadorDeDocumentos)
{
    QStringList chamadas;
    auto& janelas = sales_invoices::Janelas_NotaAvulsa();
    janelas.gerenciarNFe = [&](QWidget*, const QVariant& id) { chamadas << QStringLiteral("NFe ") + id.toString(); };
    janelas.gerenciarNFSe = [&](QWidget*, int chave) {
        // The service manager receives just a key number; the document ids wait in CLAUSULA_IN
        // under that key. They are read during the call, through the shared session, and sorted so
        // that the result does not depend on the order of selection.
        const db::Result r = sessao().execute(QStringLiteral("SELECT NUMERO FROM TRELM.CLAUSULA_IN WHERE CHAVE = :C ORDER BY NUMERO"),
                                              db::Params().set(QStringLiteral("C"), chave));
        QStringList ids;
        for (int i = 0; i < r.rowCount(); ++i)
            ids << r.value(i, 0).toString();
        chamadas << QStringLiteral("NFSe %1: ").arg(chave) + ids.join(',');
    };
    // Turns 104 into a service note with a document id of its own, and gives 105 the category that
    // is refused.
    db().adminExec("update trelm_mat.nota_saida set especie = 'NFSe', id_nota_fiscal = 9104 where sequencial_nota_saida = 104;"
                   "update trelm_mat.nota_saida set sequencial_categoria_pedido = 8 where sequencial_nota_saida = 105");
    TF_Nota_Avulsa& j = abre(1, true);
    ScriptedDialogs d;
    // The first message answers the click on 101, the second the click on 105.
    d.ok(QString::fromUtf8("Nenhum Documento Selecionado ou Documento Não Possui Uma NFe Correspondente!"))
        .ok(QStringLiteral("não transmite pelo Emissor"));
    vaiPara(101);
    j.b_eDoc->click();
    vaiPara(105);
    j.b_eDoc->click();
    vaiPara(103);
    // Goes through the menu action instead of the button; both must reach the same manager.
    j.eDoc1->trigger();
    // A service note hands the selected rows under key 10 (none selected: an empty key).
    vaiPara(104);
    // Moving to a note may leave its row selected, so the selection is emptied to get the case of
    // an empty key.
    j.DBGrid1->view()->clearSelection();
    j.b_eDoc->click();
    vaiPara(104);
    auto* sel = j.DBGrid1->view()->selectionModel();
    for (int nota : {104, 103}) {
        const int linha = chaves(notas()).indexOf(nota);
        // Select without Clear adds to the selection, so after the loop both rows are selected.
        sel->select(j.Modelo->index(linha, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }
    j.b_eDoc->click();
    // The current note decides which manager opens. Note 103 went to the NFe manager when it was
    // current, but with 104 current its id 9103 is handed over along with 9104. The middle entry
    // shows that an empty selection does not fall back to the current row.
    EXPECT_EQ(chamadas, (QStringList{"NFe 9103", "NFSe 10: ", "NFSe 10: 9103,9104"}));
}

TEST_F(NotaAvulsaJanelaTest, LiberaImpressaoEDuplicatas)
{
    TF_Nota_Avulsa& j = abre(1);
    ScriptedDialogs d;
    // The third answer belongs to the first attempt at the duplicates, made before a routine is
    // configured.
    d.yes(QString::fromUtf8("Deseja liberar as Notas Selecionadas para uma nova impressão? "))
        .ok(QString::fromUtf8("Processo concluído com sucesso!"))
        .ok(QString::fromUtf8("Não foi possível executar a impressão da(s) duplicata(s)!"));
    vaiPara(104);
    j.LiberarImpressao1->trigger();
    // G is the letter of a note being issued, so the released note leaves the issued ones.
    EXPECT_EQ(valor("select situacao from trelm_mat.nota_saida where sequencial_nota_saida = 104"), "G");
    EXPECT_EQ(campo("SEQUENCIAL_NOTA_SAIDA").toInt(), 104); // the position is kept

    j.Duplicatas1->trigger(); // no routine configured
    // The name is stored with blanks around it on purpose: it must still find the routine
    // registered without them.
    db().adminExec("update trelm.config_trelm set imprime_duplicata = '  DUPLICATA_MODELO_A '");
    QObject* recebido = nullptr;
    sales_invoices::RegistraRotinaImpressao(QStringLiteral("DUPLICATA_MODELO_A"), [&](QObject* alvo) { recebido = alvo; });
    j.Duplicatas1->trigger();
    // An empty function replaces the routine, since the registered lambda refers to the local
    // `recebido` and must not be called after the test ends.
    sales_invoices::RegistraRotinaImpressao(QStringLiteral("DUPLICATA_MODELO_A"), {});
    // The routine prints from the hidden invoiced-notes window, handed the note.
    auto* faturada = qobject_cast<TF_Nota_Faturada*>(recebido);
    ASSERT_NE(faturada, nullptr);
    EXPECT_EQ(recebido, j.F_Nota_Faturada);
    EXPECT_EQ(faturada->clausula_in, "104");
    EXPECT_EQ(faturada->sql_impressao_duplicata, sales_invoices::SqlImpressaoDuplicataMetodoC());
    // Key 0 also carries the situation letters of a search. Finding one single row with the note's
    // key shows that earlier contents were removed before the printout used it.
    const db::Result chave0 = sessao().execute(QStringLiteral("SELECT NUMERO FROM TRELM.CLAUSULA_IN WHERE CHAVE = 0"));
    ASSERT_EQ(chave0.rowCount(), 1);
    EXPECT_EQ(chave0.value(0, 0).toInt(), 104);
}

TEST_F(NotaAvulsaJanelaTest, OutraJanelaAbreUmaNotaSemMostrar)
{
    // Shared because the editors live and die inside the calls below, while the record must
    // outlast them and collect the entries of all three.
    auto chamadas = std::make_shared<QStringList>();
    sales_invoices::Janelas_NotaAvulsa().notaAvulsaDetalhe = [chamadas](TF_Nota_Avulsa& browse) {
        // Overrides the two methods expected here to note the key of the record they are given;
        // the inherited versions would note just a word. A call to any other method leaves no
        // entry in this list, so the comparison below would miss the expected one.
        struct Editor : EditorNotaFalso {
            std::shared_ptr<QStringList> registro;
            QString situacao;
            void AlteraRegistro(dataset::Query& q) override { *registro << QStringLiteral("altera ") + q.fieldByName("SEQUENCIAL_NOTA_SAIDA").asString(); }
            void Visualiza(dataset::Query& q) override { *registro << QStringLiteral("visualiza ") + q.fieldByName("SEQUENCIAL_NOTA_SAIDA").asString(); }
        };
        (void)browse;
        auto e = std::make_unique<Editor>();
        e->registro = chamadas;
        return std::unique_ptr<sales_invoices::EditorNotaAvulsa>(std::move(e));
    };
    // Whatever its situation the note is found; an issued one is only shown.
    sales_invoices::AbreNotaAvulsa(nullptr, 1, 101);
    sales_invoices::AbreNotaAvulsa(nullptr, 1, 102);
    sales_invoices::AbreNotaAvulsa(nullptr, 1, 104);
    EXPECT_EQ(*chamadas, (QStringList{"altera 101", "altera 102", "visualiza 104"}));
}

TEST_F(NotaAvulsaJanelaTest, FecharGeraATributacaoQueFalta)
{
    TF_Nota_Avulsa& j = abre(1, true);
    vaiPara(101);
    // Closing is the step that generates the missing line; the test never asks for it otherwise.
    j.close();
    // The value reads as tax type 11 over a base of 100, which is the note's total.
    EXPECT_EQ(valor("select codigo_tipo_imposto || '|' || base_calculo from trelm_fis.tributacao_saida where sequencial_nota_saida = 101"),
              "11|100");
}

// A printout routine reads the browse's three queries: the addressee from the client's entity, from
// the rural property, or foreign without state, postal code, tax number and registration; KG lines
// by weight; only the distinct ISS lines, generated first when the note had none.
TEST_F(NotaAvulsaJanelaTest, NotaImpressaPelaRotinaConfigurada)
{
    db().adminExec(
        "update trelm_ven.entidade set endereco = 'RUA A', numero = '10', bairro = 'CENTRO', cidade = 'GOIANIA', cep = '74000000',"
        " cpf_cnpj = '11222333000181', rg_inscricao = '101' where id_entidade = 10;"
        "insert into trelm_ven.entidade (id_entidade, codigo_entidade, nome, uf, cidade, cep, cpf_cnpj, rg_inscricao) values"
        " (12, 12, 'BUYER LTD', 'EX', 'MONTEVIDEO', '11000', '999', 'X1'), (13, 13, 'JOAO PRODUTOR', 'GO', 'RIO VERDE', null, '12345678901', null);"
        "insert into trelm_fin.cliente (codigo_cliente, razao_social, id_entidade, estado) values (13, 'BUYER LTD', 12, 'EX');"
        "insert into trelm_pec.propriedade_rural (id_propriedade_rural, descricao, id_entidade, endereco, bairro, cidade, uf, cep,"
        " inscricao_produtor) values (1, 'FAZENDA BOA VISTA', 13, 'ROD GO 040 KM 5', 'ZONA RURAL', 'RIO VERDE', 'GO', '75900000', '55001');"
        "update trelm_mat.nota_saida set id_propriedade_rural = 1, observacoes_corpo = 'ENTREGA NA FAZENDA' where sequencial_nota_saida = 102;"
        "update trelm_mat.nota_saida set codigo_cliente = 13 where sequencial_nota_saida = 103;"
        "insert into trelm_mat.natureza_operacao (codigo_natureza_operacao, nome) values (5101, 'VENDA'), (5933, 'SERVICO');"
        "insert into trelm_mat.item_nota_servico (sequencial_item_nota_servico, sequencial_nota_saida, codigo_produto,"
        " codigo_unidade_medida, quantidade, peso, valor_unitario, valor_total, descricao, codigo_natureza_operacao) values"
        " (2, 102, '42', 'KG', 3, 150.5, 10, 1505, 'CARNE BOVINA', 5101), (1, 102, '7', 'UN', 2, 0, 25, 50, 'CAIXA', 5933);"
        "insert into trelm_fis.tributacao_saida (sequencial_tributacao_saida, sequencial_nota_saida, codigo_natureza_operacao,"
        " codigo_tipo_imposto, codigo_tipo_tributacao, base_calculo, aliquota, imposto_debitado, observacoes) values"
        " (9001, 102, 5933, 11, 1, 50, 5, 2.5, 'ISS RETIDO NA FONTE DO TOMADOR'), (9002, 102, 5933, 11, 1, 50, 5, 2.5, 'ISS RETIDO NA FONTE DO TOMADOR'),"
        " (9003, 102, 5101, 1, 1, 1505, 12, 180.6, 'ICMS'), (9004, 102, 5101, 11, 2, 1505, 5, 75.25, 'ISENTO');"
        "update trelm.config_trelm set imprime_nota_saida_avulsa = ' NOTA_MODELO_B'");
    QStringList lido;
    sales_invoices::RegistraRotinaImpressao(QStringLiteral("NOTA_MODELO_B"), [&](QObject* alvo) {
        auto* browse = qobject_cast<TF_Nota_Avulsa*>(alvo);
        ASSERT_NE(browse, nullptr);
        // Opens the three queries for the note being printed; a routine has to call it before
        // reading any of them.
        browse->AbreImpressao();
        dataset::Query& n = *browse->Q_NotaSaida;
        ASSERT_EQ(n.recordCount(), 1);
        QStringList campos;
        for (const char* c : {"NOTA_SAIDA", "CODIGO_NATUREZA", "DESCRICAO_NATUREZA", "NOME_DESTINATARIO", "ENDERECO_DESTINATARIO",
                              "BAIRRO_DESTINATARIO", "CIDADE_DESTINATARIO", "UF_DESTINATARIO", "CEP_DESTINATARIO", "CGC_DESTINATARIO",
                              "INSCRICAO_DESTINATARIO", "OBSERVACOES_CORPO", "VALOR_TOTAL"})
            campos << n.fieldByName(QString::fromLatin1(c)).asString();
        // Appends every column of the line and tax queries in the query's own order, so adding or
        // moving a column there changes the expected texts below.
        for (dataset::Query* q : {browse->Q_Itens, browse->Q_Tributacao})
            for (int i = 0; i < q->recordCount(); ++i) {
                QStringList linha;
                for (int c = 0; c < q->fieldCount(); ++c)
                    linha << q->valueAt(i, q->field(c).name()).toString();
                campos << linha.join(',');
            }
        lido << campos.join('|');
    });
    ScriptedDialogs d;
    for (int nota : {101, 102, 103})
        EXPECT_TRUE(sales_invoices::ImprimeNotaAvulsa(nullptr, 1, nota));
    // Unregistered for the same reason as above: the lambda writes to the local `lido`.
    sales_invoices::RegistraRotinaImpressao(QStringLiteral("NOTA_MODELO_B"), {});
    // In 102 the KG line prints its weight, 150.5 at 10 giving 1505, and the UN line its quantity,
    // 2 at 25 giving 50. Product codes are padded to six digits and the tax text is cut to 20
    // characters, the trailing blank included. Notes 101 and 103 have no lines, so their generated
    // tax carries operation 0 and 5% of the total: 5 on 100 and 15 on 300.
    const QStringList esperado{
                        "11|||CLIENTE ATIVO|RUA A 10|CENTRO|GOIANIA|GO|74000000|11222333000181|101||100|0,100,5,5,",
                        "12|5101/5933|VENDA / SERVICO|JOAO PRODUTOR|ROD GO 040 KM 5|ZONA RURAL|RIO VERDE|GO|75900000|12345678901|55001|"
                        "ENTREGA NA FAZENDA|200|000007,UN,2,25,50,CAIXA|000042,KG,150.5,10,1505,CARNE BOVINA|"
                        "5933,50,5,2.5,ISS RETIDO NA FONTE ",
                        "13|||BUYER LTD|||MONTEVIDEO||||||300|0,300,5,15,"};
    EXPECT_EQ(lido.join('\n').toStdString(), esperado.join('\n').toStdString());
    // Nothing configured: the window's message, nothing printed.
    db().adminExec("update trelm.config_trelm set imprime_nota_saida_avulsa = null");
    // Queued only now, because the three printouts above must finish without showing a message.
    d.ok(QString::fromUtf8("Não foi possível executar a impressão da(s) nota(s)!"));
    EXPECT_FALSE(sales_invoices::ImprimeNotaAvulsa(nullptr, 1, 101));
}

} // namespace
} // namespace trelm::test
