#include "sales_invoices/U_Fretes_CTRC.h"

#include "framework/trelm/Database1.h"
#include "framework/trelm/U_TRELM.h"
#include "platform/db/Result.h"
#include "platform/db/Session.h"
#include "platform/db/TransactionScope.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExceptionGuard.h"
#include "platform/ui/GridModel.h"
#include "sales_invoices/Auxiliares.h"
#include "sales_invoices/ConsultasFretes.h"
#include "sales_invoices/ConsultasNotaAvulsa.h"
#include "sales_invoices/JanelasFretes.h"
#include "sales_invoices/JanelasNotaAvulsa.h"
#include "sales_invoices/RotinasImpressao.h"
#include "sales_invoices/U_Fretes_CTRC_Detalhe.h"
#include "sales_invoices/U_Fretes_CTRC_Titulo.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QLabel>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace trelm {

using sales_invoices::param;

namespace {

const QString kSelecione = QString::fromUtf8("ATENÇÃO: É necessário selecionar o(s) frete(s) !");

QDateTime hojeServidor() { return QDateTime(DataServidor().date(), QTime(0, 0)); }

enum { kNovo, kAltera, kExclui };

} // namespace

TF_Fretes_CTRC::TF_Fretes_CTRC(QWidget* parent)
    : TF_EntryGrid2(parent)
{
    setObjectName(QStringLiteral("F_Fretes_CTRC"));
    setWindowTitle(QString::fromUtf8(sales_invoices::kTituloFretes));
    resize(1000, 560);
    B_Print->setToolTip(QStringLiteral("Imprime o Frete"));
    B_Visualiza = NovoBotao(ToolBar1, QStringLiteral("B_Visualiza"), QStringLiteral("&Visualiza"), QStringLiteral("Visualiza o frete"),
                            [this] { B_VisualizaClick(); });
    B_Cancelar = NovoBotao(ToolBar1, QStringLiteral("B_Cancelar"), QStringLiteral("&Cancelar"), QString(), [this] { B_CancelarClick(); });
    B_Liberar = NovoBotao(ToolBar1, QStringLiteral("B_Libera"), QStringLiteral("&Liberar"), QString(), [this] { B_LiberaClick(); });
    SpeedButton1 = NovoBotao(ToolBar1, QStringLiteral("SpeedButton1"), QStringLiteral("&Manifesto"), QString(),
                             [this] { SpeedButton1Click(); });
    SpeedButton2 = NovoBotao(ToolBar1, QStringLiteral("SpeedButton2"), QStringLiteral("&Imprime Manifesto"), QString(),
                             [this] { SpeedButton2Click(); });
    b_liberar_emissao = NovoBotao(ToolBar1, QStringLiteral("b_liberar_emissao"), QString::fromUtf8("Libera&r p/ Emissão"), QString(),
                                  [this] { b_liberar_emissaoClick(); });

    auto* corpo = new QVBoxLayout(Corpo);
    corpo->setContentsMargins(4, 4, 4, 4);
    auto* filtro = new QHBoxLayout;
    DBLookupComboBox1 = new QComboBox(Corpo);
    DBLookupComboBox1->setObjectName(QStringLiteral("DBLookupComboBox1"));
    DBLookupComboBox1->setMinimumWidth(260);
    AdrockDateTimeEdit1 = sales_invoices::DataFiltro(Corpo, "AdrockDateTimeEdit1");
    AdrockDateTimeEdit2 = sales_invoices::DataFiltro(Corpo, "AdrockDateTimeEdit2");
    cbPendentes = sales_invoices::CaixaFiltro(Corpo, "cbPendentes", "Pendentes", true);
    cbImpressos = sales_invoices::CaixaFiltro(Corpo, "cbImpressos", "Impressos", false);
    cbCancelados = sales_invoices::CaixaFiltro(Corpo, "cbCancelados", "Cancelados", false);
    filtro->addWidget(new QLabel(QStringLiteral("Empresa"), Corpo));
    filtro->addWidget(DBLookupComboBox1);
    filtro->addWidget(new QLabel(QStringLiteral("Periodo"), Corpo));
    filtro->addWidget(AdrockDateTimeEdit1);
    filtro->addWidget(new QLabel(QStringLiteral("a"), Corpo));
    filtro->addWidget(AdrockDateTimeEdit2);
    filtro->addWidget(new QLabel(QString::fromUtf8("Situação:"), Corpo));
    filtro->addWidget(cbPendentes);
    filtro->addWidget(cbImpressos);
    filtro->addWidget(cbCancelados);
    filtro->addStretch(1);
    corpo->addLayout(filtro);

    Q_Fretes = MainTable;
    Q_Fretes->setObjectName(QStringLiteral("Q_Fretes"));
    Q_Fretes->setSql(sales_invoices::SqlFretes());
    Q_Fretes->setUpdateSql(sales_invoices::UpdateFretes());
    Q_Fretes->setCachedUpdates(true);
    sqlBase_ = Q_Fretes->sqlText();
    Q_Empresa = new dataset::Query(&Database1(), this);
    Q_Empresa->setObjectName(QStringLiteral("Q_Empresa"));
    Q_Empresa->setSql(sales_invoices::SqlEmpresaPelaDescricao());

    Modelo = new ui::GridModel(Q_Fretes, this);
    auto coluna = [&](const char* campo, const char* titulo, int largura, const QString& formato = QString()) {
        Modelo->addColumn({.fieldName = QString::fromLatin1(campo), .title = QString::fromUtf8(titulo), .readOnly = true,
                           .width = largura, .displayFormat = formato});
    };
    coluna("NUMERO_CTRC", "Número", 70);
    coluna("DATA_EMISSAO", "Emissão", 75, QStringLiteral("dd/mm/yyyy"));
    coluna("NOME_REMETENTE", "Remetente", 220);
    coluna("NOME_DESTINATARIO", "Destinatário", 220);
    coluna("PESO_FRETE", "Peso Frete", 85, QStringLiteral(",0.00"));
    coluna("VALOR_TOTAL", "Valor Total", 85, QStringLiteral(",0.00"));
    coluna("PAGO_PAGAR", "Tipo", 65);
    coluna("SEQUENCIAL_ROMANEIO", "Romaneio", 70);
    Modelo->setReadOnly(true);
    DBGrid1 = new ui::DataGrid(Modelo, Corpo);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->view()->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid1->view()->setSelectionMode(QAbstractItemView::ExtendedSelection);
    DBGrid1->applyWidths();
    Grid = DBGrid1;
    corpo->addWidget(DBGrid1, 1);
    LigaCliqueTitulo(DBGrid1);

    // Selected rows in white; pending in blue, printed in black, any other situation in red.
    sales_invoices::LigaGradeSituacao(DBGrid1, Modelo, Q_Fretes, QStringLiteral("P"), [this] {
        if (B_Altera->isEnabled())
            B_AlteraClick();
    });

    Q_Fretes->afterOpen = [this](dataset::Query& q) {
        MainTableAfterOpen();
        for (const char* c : {"VALOR_TOTAL", "PESO_FRETE", "TOTAL_NF_TRANSPORTADA"})
            if (auto* f = q.findField(QString::fromLatin1(c)))
                f->displayFormat = QStringLiteral(",0.00");
        Q_FretesAfterScroll();
    };
    Q_Fretes->afterScroll = [this](dataset::Query&) { Q_FretesAfterScroll(); };
    Q_Fretes->afterInsert = [](dataset::Query& q) { TF_Fretes_CTRC_Detalhe::PadroesNovoFrete(q); };
    Q_Fretes->beforePost = [this](dataset::Query& q) {
        if (auto* editor = findChild<TF_Fretes_CTRC_Detalhe*>())
            editor->Q_FretesBeforePost(q);
    };

    for (QCheckBox* c : {cbPendentes, cbImpressos, cbCancelados})
        connect(c, &QCheckBox::clicked, this, ui::guarded([this] { FiltrarTipo(); }));
    connect(DBLookupComboBox1, qOverload<int>(&QComboBox::activated), this, ui::guarded([this] {
                AbreParametros();
                FiltrarTipo();
            }));
    connect(AdrockDateTimeEdit2, &QDateEdit::editingFinished, this, ui::guarded([this] { FiltrarTipo(); }));
    // The base opens the list when shown, before the company is chosen: nothing matches then.
    ParametrosLista();
}

TF_Fretes_CTRC::~TF_Fretes_CTRC() = default;

QVariant TF_Fretes_CTRC::EmpresaEscolhida() const { return DBLookupComboBox1->currentData(); }

void TF_Fretes_CTRC::AbreEmpresas(const QVariant& empresa)
{
    Q_Empresa->close();
    Q_Empresa->open();
    DBLookupComboBox1->clear();
    for (Q_Empresa->first(); !Q_Empresa->eof(); Q_Empresa->next())
        DBLookupComboBox1->addItem(Q_Empresa->fieldByName(QStringLiteral("DESCRICAO")).asString(),
                                   Q_Empresa->fieldByName(QStringLiteral("CODIGO_EMPRESA")).value());
    const int i = DBLookupComboBox1->findData(empresa.toDouble());
    DBLookupComboBox1->setCurrentIndex(i >= 0 ? i : DBLookupComboBox1->findData(empresa));
}

void TF_Fretes_CTRC::AbreParametros() { Q_Parametros = sales_invoices::LeParametrosFrete(Database1(), EmpresaEscolhida()); }

void TF_Fretes_CTRC::FormShow()
{
    TF_EntryGrid2::FormShow();
    if (!editar_frete) {
        AbreEmpresas(EmpresaAtual());
        AdrockDateTimeEdit1->setDate(DataServidor().date());
        AdrockDateTimeEdit2->setDate(DataServidor().date());
    }
    AbreParametros();
    b_liberar_emissao->setVisible(Q_Parametros.utilizaCte == 1);
    FiltrarTipo();
}

void TF_Fretes_CTRC::MostraRomaneio(const QVariant& empresa, const QVariant& sequencialRomaneio)
{
    editar_frete = true;
    romaneio_ = sequencialRomaneio;
    Q_Fretes->close();
    Q_Fretes->setSql(sqlBase_ + QLatin1Char('\n') + QString::fromLatin1(sales_invoices::kCondicaoRomaneio));
    AbreEmpresas(empresa);
    const db::Result primeira = Database1().execute(
        QStringLiteral("SELECT MIN(F.DATA_EMISSAO) FROM TRELM_PEC.FRETE_CTRC F, TRELM_MAT.NOTA_SAIDA N\n"
                       " WHERE N.SEQUENCIAL_NOTA_SAIDA = F.SEQUENCIAL_NOTA_SAIDA\n"
                       "   AND N.SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO"),
        param({{"SEQUENCIAL_ROMANEIO", sequencialRomaneio}}));
    const QDate inicio = primeira.value(0, 0).isNull() ? DataServidor().date() : primeira.value(0, 0).toDate();
    AdrockDateTimeEdit1->setDate(inicio);
    AdrockDateTimeEdit2->setDate(DataServidor().date());
    for (QCheckBox* c : {cbPendentes, cbImpressos, cbCancelados})
        c->setChecked(true);
    AbreParametros();
    FiltrarTipo();
}

void TF_Fretes_CTRC::FiltrarTipo()
{
    Q_Fretes->close();
    ParametrosLista();
    Q_Fretes->open();
}

void TF_Fretes_CTRC::ParametrosLista()
{
    // An unticked situation binds a single blank, which no document has.
    auto situacao = [](QCheckBox* c, const char* letra) { return c->isChecked() ? QString::fromLatin1(letra) : QStringLiteral(" "); };
    Q_Fretes->setParam(QStringLiteral("EMPRESA"), EmpresaEscolhida(), db::FieldType::Float);
    Q_Fretes->setParam(QStringLiteral("Pendentes"), situacao(cbPendentes, "P"), db::FieldType::String);
    Q_Fretes->setParam(QStringLiteral("Impressos"), situacao(cbImpressos, "I"), db::FieldType::String);
    Q_Fretes->setParam(QStringLiteral("Cancelados"), situacao(cbCancelados, "C"), db::FieldType::String);
    Q_Fretes->setParam(QStringLiteral("DATA_INICIAL"), QDateTime(AdrockDateTimeEdit1->date(), QTime(0, 0)), db::FieldType::DateTime);
    Q_Fretes->setParam(QStringLiteral("DATA_FINAL"), QDateTime(AdrockDateTimeEdit2->date(), QTime(0, 0)), db::FieldType::DateTime);
    if (romaneio_.isValid())
        Q_Fretes->setParam(QStringLiteral("SEQUENCIAL_ROMANEIO"), romaneio_, db::FieldType::Float);
}

void TF_Fretes_CTRC::Q_FretesAfterScroll()
{
    const bool vazio = !Q_Fretes->isActive() || Q_Fretes->isEmpty();
    const sales_invoices::BotoesFrete b = sales_invoices::EstadoBotoesFrete(
        sales_invoices::ModoEmissaoFrete(Q_Parametros.utilizaCte, Q_Parametros.ambienteCte),
        vazio ? QString() : Q_Fretes->fieldByName(QStringLiteral("SITUACAO")).asString(),
        vazio ? 0 : int(Q_Fretes->fieldByName(QStringLiteral("LIBERADO")).asInteger()), !NO_Delete);
    B_Exclui->setEnabled(b.exclui && !vazio);
    Exclui1->setEnabled(B_Exclui->isEnabled());
    B_Altera->setEnabled(!vazio && !NO_Update);
    Altera1->setEnabled(B_Altera->isEnabled());
    b_liberar_emissao->setText(b.legendaLiberarEmissao);
    b_liberar_emissao->setEnabled(b.liberarEmissao && !vazio);
    B_Print->setEnabled(b.imprime && !vazio);
    B_Liberar->setEnabled(b.liberar && !vazio);
    B_Visualiza->setEnabled(b.visualiza && !vazio);
    B_Cancelar->setEnabled(b.cancelar && !vazio);
    SpeedButton1->setEnabled(b.manifesto && !vazio);
    SpeedButton2->setEnabled(b.manifesto && !vazio);
}

QList<int> TF_Fretes_CTRC::linhasSelecionadas() const
{
    QList<int> r;
    for (const QModelIndex& i : DBGrid1->view()->selectionModel()->selectedRows())
        r << i.row();
    std::sort(r.begin(), r.end());
    return r;
}

QVariant TF_Fretes_CTRC::chave(int linha) const { return Q_Fretes->valueAt(linha, QStringLiteral("ID_FRETE_CTRC")); }

void TF_Fretes_CTRC::AbreEditor(int modo)
{
    if (modo == kExclui) {
        ExcluirFretes();
        return;
    }
    TF_Fretes_CTRC_Detalhe editor(*this);
    if (modo == kNovo)
        editor.NovoRegistro(*Q_Fretes);
    else
        editor.AlteraRegistro(*Q_Fretes);
}

void TF_Fretes_CTRC::B_NovoClick() { AbreEditor(kNovo); }

void TF_Fretes_CTRC::B_AlteraClick()
{
    if (Q_Fretes->isActive() && !Q_Fretes->isEmpty())
        AbreEditor(kAltera);
}

void TF_Fretes_CTRC::B_ExcluiClick()
{
    if (Q_Fretes->isActive() && !Q_Fretes->isEmpty())
        AbreEditor(kExclui);
}

void TF_Fretes_CTRC::ExcluirFretes()
{
    if (!ui::confirm(QStringLiteral("Deseja excluir registro?")))
        return;
    QList<int> linhas = linhasSelecionadas();
    if (linhas.isEmpty())
        linhas << Q_Fretes->recNo();
    QVariantList chaves;
    for (int linha : linhas) {
        // A printed or cancelled document carries generated invoices and titles.
        if (Q_Fretes->valueAt(linha, QStringLiteral("SITUACAO")).toString() != QLatin1String("P")) {
            ui::information(QString::fromUtf8("Somente conhecimentos pendentes podem ser excluídos! Conhecimento ") +
                            Q_Fretes->valueAt(linha, QStringLiteral("NUMERO_CTRC")).toString() + QLatin1Char('.'));
            return;
        }
        chaves << chave(linha);
    }
    try {
        db::TransactionScope transacao(*Q_Fretes->session());
        for (const QVariant& c : chaves) {
            if (Q_Fretes->locate(QStringLiteral("ID_FRETE_CTRC"), c))
                Q_Fretes->remove();
        }
        Q_Fretes->applyUpdates();
        transacao.commit();
    } catch (...) {
        Q_Fretes->cancelUpdates();
        throw;
    }
    Q_Fretes->commitUpdates();
}

void TF_Fretes_CTRC::ExecutaPorDocumento(const QList<int>& linhas, const QString& bloco)
{
    // Each block commits by itself: documents handled before an error keep their new state.
    for (int linha : linhas)
        Database1().execute(bloco, param({{"id_frete_ctrc", chave(linha)}}));
}

void TF_Fretes_CTRC::B_CancelarClick()
{
    if (!ui::confirm(QStringLiteral("Deseja Realmente Cancelar o CTRC ???")))
        return;
    const QList<int> linhas = linhasSelecionadas();
    if (linhas.isEmpty()) {
        ui::information(kSelecione);
        return;
    }
    ExecutaPorDocumento(linhas, QStringLiteral("BEGIN trelm_pec.pkg_frete_ctrc.cancela_frete(:id_frete_ctrc); COMMIT; END;"));
    FiltrarTipo();
}

void TF_Fretes_CTRC::B_LiberaClick()
{
    const QList<int> linhas = linhasSelecionadas();
    if (linhas.isEmpty()) {
        ui::information(kSelecione);
        return;
    }
    if (!ui::confirm(QString::fromUtf8("Deseja Voltar o Frete para a Situação Pendente ???")))
        return;
    for (int linha : linhas) {
        ExecutaPorDocumento({linha}, QStringLiteral("BEGIN trelm_pec.pkg_frete_ctrc.desfazer_nota(:id_frete_ctrc); COMMIT; END;"));
        Database1().execute(QStringLiteral("UPDATE TRELM_PEC.FRETE_CTRC SET SITUACAO = 'P', ALTERADO = 1 WHERE ID_FRETE_CTRC = :ID_FRETE_CTRC"),
                            param({{"ID_FRETE_CTRC", chave(linha)}}));
    }
    FiltrarTipo();
}

sales_invoices::DadosTituloFrete TF_Fretes_CTRC::Titulo() const
{
    return {objeto_custo,          observacao,           vencimento_pagar,   empenho_pagar, objeto_custo_receber,
            especie_cobranca_receber, vencimento_receber, observacao_receber, empenho_receber};
}

bool TF_Fretes_CTRC::DadosTitulo(sales_invoices::CondicoesTitulo& condicoes, bool& dialogoAceito)
{
    condicoes = sales_invoices::CondicoesTituloFrete(Database1(), Q_Fretes->fieldByName(QStringLiteral("ID_FRETE_CTRC")).value());
    dialogoAceito = false;
    if (!condicoes.precisaDialogo())
        return true;
    TF_Fretes_CTRC_Titulo dialogo(*this, condicoes);
    if (ui::showModal(dialogo) != ui::mrOk) {
        ui::information(QString::fromUtf8("Processo Cancelado!\rO frete não será impresso."));
        return false;
    }
    const QString recusa = sales_invoices::RecusaDadosTitulo(condicoes, Titulo(), dialogo.IncluiTituloPagar());
    if (!recusa.isEmpty()) {
        ui::error(recusa);
        return false;
    }
    dialogoAceito = true;
    return true;
}

bool TF_Fretes_CTRC::GeraNotaFretes(const sales_invoices::CondicoesTitulo& condicoes, bool impressao)
{
    const QList<int> linhas = impressao ? linhasSelecionadas() : QList<int>{Q_Fretes->recNo()};
    for (int linha : linhas) {
        AbreParametros();
        if (Q_Parametros.fornecedorTituloFrete.isNull() || Q_Parametros.fornecedorTituloFrete.toString().isEmpty()) {
            ui::messageBox(QString::fromUtf8("Fornecedor Nota/Título não Configurado!\rConfigure em Parâmetros Venda -> Aba Frete -> "
                                             "Entrada - CTRC"),
                           QString::fromUtf8("Atenção"), ui::Icon::Warning);
            return false;
        }
        Database1().execute(QStringLiteral("BEGIN trelm_pec.pkg_frete_ctrc.gera_nota(:id_frete_ctrc, :objeto_custo_pagar, :observacao, "
                                           ":vencimento_pagar, :objeto_custo_receber, :especie_cobranca_receber, :vencimento_receber, "
                                           ":observacao_receber, :empenho_receber, :empenho_pagar); COMMIT; END;"),
                            sales_invoices::ArgumentosGeraNota(chave(linha), condicoes, Titulo(), hojeServidor()));
        if (impressao)
            Database1().execute(QStringLiteral("UPDATE /*PRG# 14960*/ TRELM_PEC.FRETE_CTRC SET SITUACAO = 'I' WHERE ID_FRETE_CTRC = :ID_FRETE_CTRC"),
                                param({{"ID_FRETE_CTRC", chave(linha)}}));
    }
    return true;
}

void TF_Fretes_CTRC::b_liberar_emissaoClick()
{
    if (!Q_Fretes->isActive() || Q_Fretes->isEmpty())
        return;
    if (Q_Fretes->fieldByName(QStringLiteral("LIBERADO")).asInteger() != 1) {
        const QVariant id = Q_Fretes->fieldByName(QStringLiteral("ID_FRETE_CTRC")).value();
        const bool temNotas = Database1()
                                  .execute(QStringLiteral("SELECT /*PRG# 5129*/ 1 FROM TRELM_PEC.FRETE_CTRC_NOTA WHERE ID_FRETE_CTRC = :ID"),
                                           param({{"ID", id}}))
                                  .rowCount() > 0;
        if (!temNotas) {
            ui::error(QString::fromUtf8("Não é possível liberar o CTRC para emissão, pois não há notas transportadas cadastradas!"));
            return;
        }
        sales_invoices::CondicoesTitulo condicoes;
        bool aceito = false;
        if (!DadosTitulo(condicoes, aceito))
            return;
        // The release covers the document under the cursor: only it was checked and asked for.
        if (aceito && GeraNotaFretes(condicoes, false))
            Database1().execute(QStringLiteral("UPDATE /*PRG# 14960*/ TRELM_PEC.FRETE_CTRC SET LIBERADO = 1, SITUACAO_CTE = 'D'\n"
                                               " WHERE ID_FRETE_CTRC = :ID"),
                                param({{"ID", id}}));
        Q_Fretes->close();
        Q_Fretes->open();
        return;
    }
    const QList<int> linhas = linhasSelecionadas();
    if (linhas.isEmpty()) {
        ui::information(kSelecione);
        return;
    }
    if (!ui::confirm(QString::fromUtf8("Deseja Liberar o Frete para alteração ???")))
        return;
    for (int linha : linhas) {
        const db::Params p = param({{"ID_FRETE_CTRC", chave(linha)}});
        const db::Result s = Database1().execute(
            QStringLiteral("SELECT /*PRG# 5129*/ SITUACAO_CTE FROM TRELM_PEC.FRETE_CTRC WHERE ID_FRETE_CTRC = :ID_FRETE_CTRC"), p);
        if (s.rowCount() > 0 && s.value(0, 0).toString() == QLatin1String("A")) {
            ui::error(QString::fromUtf8("Não é possível Alterar o CTRC, pois o CTRC já está autorizado!"));
            break;
        }
        ExecutaPorDocumento({linha}, QStringLiteral("BEGIN trelm_pec.pkg_frete_ctrc.desfazer_nota(:id_frete_ctrc); COMMIT; END;"));
        Database1().execute(QStringLiteral("UPDATE TRELM_PEC.FRETE_CTRC SET SITUACAO = 'P', ALTERADO = 1 WHERE ID_FRETE_CTRC = :ID_FRETE_CTRC"), p);
        Database1().execute(QStringLiteral("UPDATE /*PRG# 14960*/ TRELM_PEC.FRETE_CTRC SET LIBERADO = 0 WHERE ID_FRETE_CTRC = :ID_FRETE_CTRC"), p);
    }
    FiltrarTipo();
}

void TF_Fretes_CTRC::B_PrintClick() { Imprime(true); }
void TF_Fretes_CTRC::B_VisualizaClick() { Imprime(false); }

void TF_Fretes_CTRC::Imprime(bool imprimir)
{
    objeto_custo.clear();
    observacao.clear();
    observacao_receber.clear();
    objeto_custo_receber.clear();
    especie_cobranca_receber.clear();
    empenho_receber.clear();
    vencimento_pagar = vencimento_receber = hojeServidor();
    Imprimir = imprimir;
    const QList<int> linhas = linhasSelecionadas();
    if (linhas.isEmpty()) {
        ui::information(kSelecione);
        return;
    }
    if (imprimir) {
        sales_invoices::CondicoesTitulo condicoes;
        bool aceito = false;
        if (!DadosTitulo(condicoes, aceito) || !GeraNotaFretes(condicoes, true))
            return;
    }
    const QString rotina = sales_invoices::NomeRotinaConfig(QStringLiteral("imprime_ctrc"));
    if (!rotina.isEmpty()) {
        sales_invoices::ImprimeRotinaConfig(
            QStringLiteral("imprime_ctrc"), this,
            QString::fromUtf8("Não foi possível executar a impressão do(s) Conhecimento(s) de Transportes Rodoviário de Cargas!"));
        return;
    }
    if (auto& formulario = sales_invoices::Janelas_Fretes().formularioFrete)
        formulario(*this, linhas, imprimir);
    else
        sales_invoices::JanelaIndisponivel(QString::fromUtf8(sales_invoices::kTituloFormularioFrete));
    FiltrarTipo();
}

void TF_Fretes_CTRC::SpeedButton1Click()
{
    if (linhasSelecionadas().isEmpty()) {
        ui::information(QStringLiteral("É necessário selecionar o(s) fretes !"));
        DBGrid1->setFocus();
        return;
    }
    if (auto& manifesto = sales_invoices::Janelas_Fretes().manifestoCarga)
        manifesto(*this);
    else
        sales_invoices::JanelaIndisponivel(QString::fromUtf8(sales_invoices::kTituloManifesto));
}

void TF_Fretes_CTRC::SpeedButton2Click()
{
    if (linhasSelecionadas().isEmpty()) {
        ui::information(QString::fromUtf8("É necessário selecionar o frete !"));
        DBGrid1->setFocus();
        return;
    }
    auto& relatorio = sales_invoices::Janelas_Fretes().relatorioManifesto;
    if (!relatorio) {
        sales_invoices::JanelaIndisponivel(QString::fromUtf8(sales_invoices::kTituloRelatorioManifesto));
        return;
    }
    relatorio(*this);
    // Shown, with rows or without, the document's manifests count as printed.
    Database1().execute(QStringLiteral("UPDATE /*PRG# 14960*/ TRELM_PEC.MANIFESTO_CARGA SET SITUACAO = 'I' WHERE ID_FRETE_CTRC = :ID"),
                        param({{"ID", Q_Fretes->fieldByName(QStringLiteral("ID_FRETE_CTRC")).value()}}));
}

} // namespace trelm
