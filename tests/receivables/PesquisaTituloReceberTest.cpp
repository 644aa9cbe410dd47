// The list's search: each field with its operator and bound value, the case modes, typed quotes
// and percent signs kept as data, the situation flags, one key, the user's own titles, the sort,
// and the situation boxes that never all go off.
#include "tests/receivables/TituloReceberFixture.h"

#include "platform/ui/DataGrid.h"
#include "platform/ui/GridModel.h"
#include "receivables/PesquisaTituloReceber.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QCheckBox>
#include <QMenu>
#include <QComboBox>
#include <QHeaderView>
#include <QTableView>
#include <QTest>
#include <QLineEdit>
#include <QRadioButton>
#include <QToolButton>

#include <gtest/gtest.h>

namespace trelm::test {
namespace {

using PesquisaTituloReceberTest = TituloReceberTest;

TEST_F(PesquisaTituloReceberTest, CamposOperadoresEValores)
{
    TF_Titulo_Receber_Novo& j = abre();
    j.CheckBox1->setChecked(true);
    j.CheckBox2->setChecked(true);
    j.CheckBox3->setChecked(true); // every situation
    // Sales orders numbered 9 (title 1) and 10 (title 4), their numbers stored as text.
    db().adminExec("insert into trelm_ven.ordem_venda (id_ordem_venda, numero_ordem_venda) values (1, '9'), (2, '10');"
                   "insert into trelm_ven.container (id_container, sequencial_pedido, id_ordem_venda) values (1, 501, 1), (2, 502, 2);"
                   "insert into trelm_fin.relacionamento_titulo_receber (chave, sequencial_pedido, sequencial_titulo_receber) "
                   "values (1, 501, 1), (2, 502, 4)");
    struct Caso {
        int campo;
        const char* operador;
        const char* texto;
        const char* caixa; // "M", "m", "I"
        const char* parametro;
        QVariant ligado;
        QList<int> chaves;
    };
    const Caso casos[] = {
        {11, ">=", "10,5", "M", "VALOR", 10.5, {5, 4, 2, 1}},
        {11, "<", "10,5", "M", "VALOR", 10.5, {3}},
        {4, "Contendo", "Bom", "I", "FAVORECIDO", QStringLiteral("%Bom%"), {}},
        {4, "Contendo", "bom", "M", "FAVORECIDO", QStringLiteral("%BOM%"), {3, 2, 1}},
        {4, "Iniciado", "d'avila 50%", "M", "FAVORECIDO", QStringLiteral("D'AVILA 50%%"), {4}},
        {4, "Finalizado", "carnes", "M", "FAVORECIDO", QStringLiteral("%CARNES"), {4}},
        {0, "=", "x\"1", "M", "NUMERO_TITULO", QStringLiteral("X\"1"), {5}},
        {2, "=", "tit", "m", "CODIGO_ESPECIE", QStringLiteral("tit"), {}},
        {7, "=", "02/01/2026", "M", "DATA_EMISSAO", QDateTime(QDate(2026, 1, 2), QTime()), {2, 1}},
        {14, "=", "abc", "M", "BORDERO", 0.0, {}},
        // Client codes 10, 12 and 14 and order numbers compare as numbers: 9 comes before 10.
        {15, ">", "9", "M", "CODIGO_CLIENTE", 9.0, {5, 4, 3, 2, 1}},
        {15, "Iniciado", "1", "M", "CODIGO_CLIENTE", QStringLiteral("1%"), {5, 4, 3, 2, 1}},
        {17, ">", "9", "M", "NUMERO_ORDEM_VENDA", 9.0, {4}},
        {17, "<", "10", "M", "NUMERO_ORDEM_VENDA", 10.0, {1}},
        {17, "=", "9", "M", "NUMERO_ORDEM_VENDA", 9.0, {1}},
        {20, "=", "sim", "M", "GERADO", QStringLiteral("Sim"), {1}},
        {20, "=", "NAO", "M", "GERADO", QString::fromUtf8("Não"), {5, 4, 3, 2}},
    };
    for (const Caso& c : casos) {
        j.ComboBox1->setCurrentIndex(c.campo);
        j.ComboBox2->setCurrentIndex(j.ComboBox2->findText(QString::fromLatin1(c.operador)));
        j.Edit1->setText(QString::fromUtf8(c.texto));
        (c.caixa[0] == 'I' ? j.RadioIdentico : c.caixa[0] == 'm' ? j.RadioMinuscula : j.RadioMaiuscula)->setChecked(true);
        j.B_Pesquisa->click();
        EXPECT_EQ(j.Q_Titulo_Receber->param(QString::fromLatin1(c.parametro)), c.ligado) << c.campo << c.texto;
        QList<int> obtidas = chaves();
        std::sort(obtidas.begin(), obtidas.end(), std::greater<int>());
        EXPECT_EQ(obtidas, c.chaves) << c.campo << " " << c.texto;
        // The rows carry the searched value and no other field's, whatever the case before bound.
        if (!obtidas.isEmpty() && c.campo != receivables::kCampoBoletoGerado) {
            const QString copia = QStringLiteral("P_") + QString::fromLatin1(c.parametro).toUpper();
            EXPECT_EQ(j.Q_Titulo_Receber->valueAt(0, copia), c.ligado) << c.campo << " " << c.texto;
            EXPECT_EQ(j.Q_Titulo_Receber->valueAt(0, QStringLiteral("P_ABERTO")).toString(), QStringLiteral("S"));
            for (const char* outro : {"P_NUMERO_TITULO", "P_VALOR", "P_FAVORECIDO", "P_DATA_EMISSAO"})
                if (copia != QLatin1String(outro))
                    EXPECT_TRUE(j.Q_Titulo_Receber->valueAt(0, QString::fromLatin1(outro)).isNull()) << outro << " " << c.texto;
        }
    }
    // "sim" typed for "Boleto Gerado" is shown as "Sim".
    EXPECT_EQ(j.Edit1->text(), QString::fromUtf8("Não"));
}

TEST_F(PesquisaTituloReceberTest, SituacaoChaveUsuarioEOrdem)
{
    TF_Titulo_Receber_Novo& j = abre();
    const QDate hoje = QDate::currentDate();
    (void)hoje;
    struct Caso {
        const char* flags;
        QList<int> chaves;
    };
    const Caso casos[] = {{"SNN", {1, 4, 5}}, {"SSN", {1, 3, 4, 5}}, {"SNS", {1, 2, 4, 5}}, {"NSN", {3}},
                          {"NSS", {2, 3}},   {"NNS", {2}},          {"SSS", {1, 2, 3, 4, 5}}};
    for (const Caso& c : casos) {
        j.CheckBox1->setChecked(c.flags[0] == 'S');
        j.CheckBox2->setChecked(c.flags[1] == 'S');
        j.CheckBox3->setChecked(c.flags[2] == 'S');
        if (QByteArray(c.flags) == "SSS") {
            j.CheckBox1->setChecked(true);
            j.CheckBox2->setChecked(true);
            j.CheckBox3->setChecked(true);
        }
        j.B_Pesquisa->click();
        QList<int> obtidas = chaves();
        std::sort(obtidas.begin(), obtidas.end());
        EXPECT_EQ(obtidas, c.chaves) << c.flags;
    }
    // One key lists that title whatever the flags; -1 lists none.
    for (const auto& [chave, esperado] : std::initializer_list<std::pair<double, QList<int>>>{{3, {3}}, {-1, {}}}) {
        j.Q_Titulo_Receber->setParam(QStringLiteral("CHAVE"), chave);
        j.Q_Titulo_Receber->setParam(QStringLiteral("ABERTO"), QStringLiteral("S"));
        j.Q_Titulo_Receber->setParam(QStringLiteral("LIQUIDADO"), QStringLiteral("N"));
        j.Q_Titulo_Receber->setParam(QStringLiteral("VENCIDO"), QStringLiteral("N"));
        j.AbreTitulos(false);
        EXPECT_EQ(chaves(), esperado) << chave;
    }
    // A user who sees only own titles; the sort list.
    db().adminExec("update trelm_rh.funcionario set visualizar_titulo_receber = 0");
    db().adminExec("update trelm_fin.titulo_receber set usuario_criacao = (select username from trelm_rh.funcionario) "
                   "where sequencial_titulo_receber in (1, 5)");
    for (QCheckBox* c : {j.CheckBox1, j.CheckBox2, j.CheckBox3})
        c->setChecked(true);
    j.OrdenacaoCxGrid = QStringLiteral("VALOR DESC ");
    j.B_Pesquisa->click();
    EXPECT_EQ(chaves(), (QList<int>{5, 1}));
    EXPECT_TRUE(j.Q_Titulo_Receber->sqlText().contains(QStringLiteral(" ORDER BY VALOR DESC ")));
}

// A click on a column title sorts by that column alone; Shift and a click adds a column after
// the others, a second one turns it over where it stands.
// Enter in the list's grid moves to the next column, from the last back to the first, and stays
// in the grid; in the search text it still moves on to the next control.
TEST_F(PesquisaTituloReceberTest, EnterNaGradeAndaPelasColunas)
{
    TF_Titulo_Receber_Novo& j = abre(true);
    QApplication::setActiveWindow(&j);
    QTableView* grade = j.view_TituloReceber->view();
    ASSERT_GT(grade->model()->rowCount(), 0);
    const int ultima = grade->model()->columnCount() - 1;
    const auto enter = [](QWidget* w) {
        QKeyEvent tecla(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
        QApplication::sendEvent(w, &tecla);
    };
    const struct {
        int de, para;
    } casos[] = {{0, 1}, {ultima - 1, ultima}, {ultima, 0}};
    for (const auto& c : casos) {
        grade->setFocus();
        QApplication::processEvents();
        grade->setCurrentIndex(grade->model()->index(0, c.de));
        enter(grade);
        EXPECT_EQ(grade->currentIndex().column(), c.para) << c.de;
        EXPECT_EQ(QApplication::focusWidget(), grade) << c.de;
    }
    j.Edit1->setFocus();
    QApplication::processEvents();
    ASSERT_EQ(QApplication::focusWidget(), j.Edit1);
    enter(j.Edit1);
    EXPECT_NE(QApplication::focusWidget(), j.Edit1);
}

TEST_F(PesquisaTituloReceberTest, OrdenaPorVariasColunasDaGrade)
{
    TF_Titulo_Receber_Novo& j = abre(true);
    for (QCheckBox* c : {j.CheckBox1, j.CheckBox2, j.CheckBox3})
        c->setChecked(true);
    j.B_Pesquisa->click();
    QHeaderView* titulos = j.view_TituloReceber->view()->horizontalHeader();
    auto coluna = [&](const char* campo) {
        for (int c = 0; c < int(j.Modelo->columns().size()); ++c)
            if (j.Modelo->column(c).fieldName == QLatin1String(campo))
                return c;
        return -1;
    };
    struct Caso {
        const char* campo;
        bool shift;
        const char* ordenacao;
        QList<int> chaves; // empty: ties leave the order open
        const char* seta;  // the column whose title shows the arrow
        Qt::SortOrder sentido;
    };
    // Unsorted, no column title shows an arrow.
    EXPECT_EQ(titulos->sortIndicatorSection(), -1);
    const Caso casos[] = {
        {"CODIGO_CLIENTE", false, "CODIGO_CLIENTE ASC", {}, "CODIGO_CLIENTE", Qt::AscendingOrder},
        {"VALOR", true, "CODIGO_CLIENTE ASC,VALOR ASC", {3, 2, 1, 4, 5}, "VALOR", Qt::AscendingOrder},
        {"VALOR", true, "CODIGO_CLIENTE ASC,VALOR DESC ", {1, 2, 3, 4, 5}, "VALOR", Qt::DescendingOrder},
        {"CODIGO_CLIENTE", false, "CODIGO_CLIENTE DESC ", {}, "CODIGO_CLIENTE", Qt::DescendingOrder},
        {"VALOR", false, "VALOR ASC", {3, 2, 1, 4, 5}, "VALOR", Qt::AscendingOrder},
        {"VALOR", false, "VALOR DESC ", {5, 4, 1, 2, 3}, "VALOR", Qt::DescendingOrder},
        // The selection column sorts nothing, and the arrow stays where the sort is.
        {"CHECK", false, "VALOR DESC ", {5, 4, 1, 2, 3}, "VALOR", Qt::DescendingOrder},
    };
    for (const Caso& c : casos) {
        const int secao = coluna(c.campo);
        ASSERT_GE(secao, 0);
        j.view_TituloReceber->view()->scrollTo(j.Modelo->index(0, secao));
        const QPoint ponto(titulos->sectionViewportPosition(secao) + titulos->sectionSize(secao) / 2, titulos->height() / 2);
        QTest::mouseClick(titulos->viewport(), Qt::LeftButton, c.shift ? Qt::ShiftModifier : Qt::NoModifier, ponto);
        EXPECT_EQ(j.OrdenacaoCxGrid, QString::fromLatin1(c.ordenacao)) << c.campo;
        if (!c.chaves.isEmpty())
            EXPECT_EQ(chaves(), c.chaves) << c.ordenacao;
        EXPECT_EQ(titulos->sortIndicatorSection(), coluna(c.seta)) << c.campo;
        EXPECT_EQ(titulos->sortIndicatorOrder(), c.sentido) << c.campo;
    }
    EXPECT_TRUE(j.Q_Titulo_Receber->sqlText().contains(QStringLiteral(" ORDER BY VALOR DESC ")));
}

TEST_F(PesquisaTituloReceberTest, CaixasDeSituacaoNuncaTodasDesmarcadas)
{
    TF_Titulo_Receber_Novo& j = abre();
    j.CheckBox2->setChecked(false);
    j.CheckBox3->setChecked(false);
    j.CheckBox1->setChecked(false); // the last one: "Liquidados" comes on
    EXPECT_TRUE(j.CheckBox2->isChecked());
    j.CheckBox2->setChecked(false); // alone: "Abertos" comes on
    EXPECT_TRUE(j.CheckBox1->isChecked());
}

TEST(PesquisaTituloReceberSql, SemMarcadorPerdeOrderByEGanhaOMarcador)
{
    QStringList linhas = {QStringLiteral("SELECT * FROM X"), QStringLiteral(" ORDER BY A,"), QStringLiteral(" B")};
    receivables::PesquisaTituloReceber p;
    p.ordenacao = QStringLiteral("CHAVE ASC");
    receivables::PreparaTituloReceber(linhas, p);
    EXPECT_EQ(linhas, (QStringList{QStringLiteral("SELECT * FROM X"), QStringLiteral(" "), QStringLiteral(" ORDER BY CHAVE ASC")}));
    EXPECT_EQ(receivables::NormalizaSimNao(QStringLiteral("SIM")), QStringLiteral("Sim"));
    EXPECT_EQ(receivables::NormalizaSimNao(QStringLiteral("nao")), QString::fromUtf8("Não"));
    EXPECT_EQ(receivables::NormalizaSimNao(QStringLiteral("talvez")), QStringLiteral("talvez"));
}

} // namespace
} // namespace trelm::test

namespace trelm::test {
namespace {

// A title in dollars: today's rate with the Brazilian decimal comma, the open and updated values
// in reais at today's rate, the value converted at the issue date's rate.
TEST_F(PesquisaTituloReceberTest, TituloEmMoedaEstrangeira)
{
    db().adminExec("insert into trelm_fin.valor_indice (codigo_indice, data, valor) values "
                   "(2, date '2026-01-02', 5.1), (2, current_date, 5.4321);"
                   "update trelm.config_trelm set moeda_estrangeira1 = null;"
                   "update trelm_fin.titulo_receber set codigo_indice = 2, valor = 100, valor_recebido = 40 where sequencial_titulo_receber = 1");
    TF_Titulo_Receber_Novo& j = abre();
    j.Q_Titulo_Receber->setParam(QStringLiteral("CHAVE"), 1);
    j.AbreTitulos(false);
    ASSERT_EQ(chaves(), QList<int>{1});
    auto v = [&](const char* c) { return j.Q_Titulo_Receber->fieldByName(QString::fromLatin1(c)).value(); };
    EXPECT_EQ(v("COTACAO_DIA").toString(), QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral(" - 5,43210"));
    EXPECT_EQ(v("COTACAO_EMISSAO").toString(), QStringLiteral("02/01/2026 - 5,10000"));
    EXPECT_DOUBLE_EQ(v("VALOR_ABERTO").toDouble(), 60 * 5.4321);
    EXPECT_DOUBLE_EQ(v("VALOR_CONVERTIDO").toDouble(), 510);
    EXPECT_DOUBLE_EQ(v("VALOR_RECEBIDO_GRID").toDouble(), 40);
}

} // namespace
} // namespace trelm::test

namespace trelm::test {
namespace {

// "Opções de filtragem": on, the grid filters the loaded titles by a column's values; off, every
// title of the query shows again.
TEST_F(PesquisaTituloReceberTest, OpcoesDeFiltragemFiltramAsColunasDaGrade)
{
    TF_Titulo_Receber_Novo& j = abre();
    for (QCheckBox* c : {j.CheckBox1, j.CheckBox2, j.CheckBox3})
        c->setChecked(true);
    j.B_PesquisaClick();
    const int gerado = j.Modelo->columnOf(QStringLiteral("GERADO"));
    auto visiveis = [&] {
        QList<int> r;
        for (int i = 0; i < j.Q_Titulo_Receber->recordCount(); ++i)
            if (!j.view_TituloReceber->view()->isRowHidden(i))
                r << j.Q_Titulo_Receber->valueAt(i, QStringLiteral("CHAVE")).toInt();
        std::sort(r.begin(), r.end());
        return r;
    };
    EXPECT_FALSE(j.ToggleSwitchFiltros->isChecked());
    EXPECT_EQ(j.view_TituloReceber->filterMenu(gerado), nullptr);

    j.ToggleSwitchFiltros->setChecked(true);
    QMenu* menu = j.view_TituloReceber->filterMenu(gerado);
    ASSERT_NE(menu, nullptr);
    for (QAction* a : menu->actions())
        if (a->text() == QStringLiteral("Sim"))
            a->trigger();
    delete menu;
    EXPECT_EQ(visiveis(), QList<int>{1});
    EXPECT_EQ(j.Q_Titulo_Receber->fieldByName(QStringLiteral("CHAVE")).asInteger(), 1);
    j.B_PesquisaClick(); // a new search keeps the grid's filter
    EXPECT_EQ(visiveis(), QList<int>{1});
    // Selecting, inverting and clearing reach only the titles shown: no slip for a hidden one.
    auto marcados = [&] {
        QList<int> r;
        for (int i : j.Selecionados())
            r << j.Q_Titulo_Receber->valueAt(i, QStringLiteral("CHAVE")).toInt();
        return r;
    };
    j.b_SelecionarTodos->click();
    EXPECT_EQ(marcados(), QList<int>{1});
    j.b_InverterSelecao->click();
    EXPECT_EQ(marcados(), QList<int>{});
    j.b_InverterSelecao->click();
    EXPECT_EQ(marcados(), QList<int>{1});
    j.b_DesmarcarTodos->click();
    EXPECT_EQ(marcados(), QList<int>{});

    j.ToggleSwitchFiltros->setChecked(false);
    EXPECT_EQ(visiveis(), (QList<int>{1, 2, 3, 4, 5}));
}

// The slip dialogs see the open list: its current title, the batch choices, the inconsistency log.
// The client's town comes through the client's postal code, which names the town by its key (the
// town's own code column is another number); a client without postal code shows none.
TEST_F(PesquisaTituloReceberTest, CidadeDoClientePeloSeuCep)
{
    db().adminExec("insert into trelm_fin.cidade (id_cidade, codigo_cidade, descricao, uf) values "
                   "  (81, 82, 'GOIANIA', 'GO'), (82, 81, 'ANAPOLIS', 'GO');"
                   "insert into trelm_fin.cep (cep, codigo_cidade) values ('74000-000', 81);"
                   "update trelm_fin.cliente set cep = '74000-000' where codigo_cliente = 10");
    TF_Titulo_Receber_Novo& j = abre();
    for (const char* s : {"ABERTO", "LIQUIDADO", "VENCIDO"})
        j.Q_Titulo_Receber->setParam(QString::fromLatin1(s), QStringLiteral("S"));
    const struct {
        int titulo;
        const char* cidade;
    } casos[] = {{1, "GOIANIA"}, {4, ""}};
    for (const auto& c : casos) {
        j.Q_Titulo_Receber->setParam(QStringLiteral("CHAVE"), c.titulo);
        j.AbreTitulos(false);
        ASSERT_EQ(titulos().recordCount(), 1) << c.titulo;
        EXPECT_EQ(titulos().valueAt(0, QStringLiteral("CIDADE")).toString(), QString::fromLatin1(c.cidade)) << c.titulo;
    }
}

TEST_F(PesquisaTituloReceberTest, DialogosDeBoletoVeemALista)
{
    EXPECT_EQ(bank_slips::Janelas_Receber().lista, nullptr);
    TF_Titulo_Receber_Novo& j = abre();
    for (QCheckBox* c : {j.CheckBox1, j.CheckBox2, j.CheckBox3})
        c->setChecked(true);
    j.B_PesquisaClick();
    ASSERT_TRUE(j.Q_Titulo_Receber->locate(QStringLiteral("CHAVE"), 5));
    bank_slips::ListaTitulosReceber* lista = bank_slips::Janelas_Receber().lista;
    ASSERT_EQ(lista, &j.ListaBoletos());
    EXPECT_EQ(lista->TituloAtual(QStringLiteral("CHAVE")).toInt(), 5);
    EXPECT_EQ(lista->TituloAtual(QStringLiteral("CODIGO_CLIENTE")).toInt(), 14);
    lista->InsereInconsistencia(5, QStringLiteral("CONTA SEM CARTEIRA"));
    j.B_PesquisaClick();
    ASSERT_TRUE(j.Q_Titulo_Receber->locate(QStringLiteral("CHAVE"), 5));
    EXPECT_EQ(j.Q_Titulo_Receber->fieldByName(QStringLiteral("QTDE_INCONSISTENCIAS")).asInteger(), 1);
    lista_.reset();
    EXPECT_EQ(bank_slips::Janelas_Receber().lista, nullptr);
}

} // namespace
} // namespace trelm::test
