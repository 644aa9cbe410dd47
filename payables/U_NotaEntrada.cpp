#include "payables/U_NotaEntrada.h"

#include "framework/forms/U_DetailGrid5.h"
#include "framework/trelm/U_TRELM.h"
#include "payables/ArquivoFrete.h"
#include "payables/ConsultasNotaEntrada.h"
#include "payables/JanelasNotaEntrada.h"
#include "platform/dataset/Query.h"
#include "platform/db/DatabaseError.h"
#include "platform/db/Session.h"
#include "platform/db/TransactionScope.h"
#include "platform/ui/Abort.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExceptionGuard.h"

#include <QAction>
#include <QComboBox>
#include <QItemSelectionModel>
#include <QRadioButton>
#include <QTableView>
#include <QToolButton>

#include <memory>

namespace trelm {

namespace {

const QString kSeq = QStringLiteral("SEQUENCIAL_NOTA_ENTRADA");
const char* const kCamposValor[] = {"TOTAL_PRODUTOS", "DESCONTOS", "FRETE", "DESPESAS_ACESSORIAS",
                                    "VALOR_TOTAL", "VALOR_IPI", "PESO_BRUTO", "PESO_LIQUIDO"};

QString mensagemGrupoIcms(const QVariant& empresa)
{
    return QString::fromUtf8("Grupo de Icms não configurado nos parâmetros de Compra de Gado (Aba Faturamento) para a "
                             "Empresa") +
           empresa.toString() + QStringLiteral(".\rPara continuar faça a parametrização necessária.");
}

void reabre(dataset::Query& q, const QString& parametro, const QVariant& valor)
{
    q.close();
    q.setParam(parametro, valor, db::FieldType::Float);
    q.open();
}

} // namespace

TF_NotaEntrada::TF_NotaEntrada(QWidget* parent)
    : TCF_NotaEntrada(parent)
{
    MainTable->setParam(QStringLiteral("CODIGO_EMPRESA"), QVariant(), db::FieldType::Integer);
    MainTable->afterScroll = [this](dataset::Query&) { MainTableAfterScroll(); };
    MainTable->afterInsert = [this](dataset::Query& q) {
        payables::PadroesNovaNota(Database1(), Estado(), q);
        num_nota = q.fieldByName(QStringLiteral("NOTA_ENTRADA")).asString().toDouble();
    };
    MainTable->beforePost = [this](dataset::Query& q) { payables::AntesDeGravar(Database1(), Estado(), Editor, q); };
    MainTable->onUpdateError = [](dataset::Query&, const std::exception& e, dataset::UpdateKind, dataset::UpdateAction&) {
        throw std::runtime_error(e.what());
    };

    Modelo->foreground = [this](int linha, int) -> std::optional<QColor> {
        if (DBGrid1->view()->hasFocus() && DBGrid1->view()->selectionModel()->isRowSelected(linha, QModelIndex()))
            return QColor(Qt::white);
        const QString situacao = MainTable->valueAt(linha, QStringLiteral("SITUACAO")).toString();
        if (situacao == QLatin1String("C"))
            return QColor(255, 0, 0);
        if (situacao == QLatin1String("R"))
            return QColor(29, 158, 165);
        return MainTable->valueAt(linha, QStringLiteral("AUTOMATICA")).toInt() == 0 ? QColor(0, 128, 0) : QColor(0, 0, 255);
    };
    LigaCliqueTitulo(DBGrid1);
    connect(DBGrid1->view(), &QTableView::doubleClicked, this, ui::guarded([this] { B_AlteraClick(); }));
    connect(B_Pesquisa_Principal, &QToolButton::clicked, this, ui::guarded([this] { B_Pesquisa_PrincipalClick(); }));
    connect(SpeedButton2, &QToolButton::clicked, this, ui::guarded([this] { SpeedButton2Click(); }));
    connect(DBLookupComboBox1, &QComboBox::activated, this, ui::guarded([this] { Pesquisa(); }));
    for (QRadioButton* r : {RadioButton1, RadioButton2, RadioButton3, RbDenegadas})
        connect(r, &QRadioButton::clicked, this, ui::guarded([this] {
                    Pesquisa();
                    DefineNovo();
                }));
}

payables::FiltroNotaEntrada TF_NotaEntrada::Filtro() const
{
    using payables::FiltroNotaEntrada;
    if (RadioButton2->isChecked())
        return FiltroNotaEntrada::Automatica;
    if (RadioButton3->isChecked())
        return FiltroNotaEntrada::Canceladas;
    if (RbDenegadas->isChecked())
        return FiltroNotaEntrada::Denegadas;
    return FiltroNotaEntrada::Servico;
}

payables::EstadoNotaEntrada TF_NotaEntrada::Estado() const
{
    payables::EstadoNotaEntrada e;
    e.empresa = EmpresaSelecionada();
    e.utiliza_nfe = utiliza_nfe;
    e.tipo_ambiente = tipo_ambiente;
    e.plano_contas_unificado = plano_contas_unificado;
    e.tipo_nota = tipo_nota;
    e.filtro = Filtro();
    return e;
}

QVariant TF_NotaEntrada::EmpresaSelecionada() const
{
    const int i = DBLookupComboBox1->currentIndex();
    if (i >= 0)
        return DBLookupComboBox1->itemData(i);
    // Used unshown: the company the caller set on the main query.
    return MainTable->param(QStringLiteral("CODIGO_EMPRESA"));
}

double TF_NotaEntrada::ProximoNumeroNF()
{
    return payables::ProximoNumeroNF(Database1(), Estado());
}

payables::ContaContabil TF_NotaEntrada::verifica_conta_contabil(double empenho)
{
    return payables::VerificaContaContabil(Database1(), *MainTable, empenho);
}

int TF_NotaEntrada::VerificaDestacaFunrural()
{
    const int destaca = Q_Parametros->isActive() && !Q_Parametros->isEmpty()
                            ? int(Q_Parametros->fieldByName(QStringLiteral("DESTACA_FUNRURAL_NOTA")).asInteger())
                            : 0;
    if (destaca == 1)
        return 1;
    db::Params p;
    p.set(QStringLiteral("CODIGO_FORNECEDOR"),
          Q_Impressao_Nota->isActive() && !Q_Impressao_Nota->isEmpty()
              ? Q_Impressao_Nota->fieldByName(QStringLiteral("CODIGO_FORNECEDOR")).value()
              : QVariant(),
          db::FieldType::Float);
    const db::Result r = Database1().execute(payables::SqlDestacaFunruralPecuarista().join('\n'), p);
    return r.rowCount() == 0 ? destaca : r.value(0, 0).toInt();
}

void TF_NotaEntrada::posicionaEmpresa(const QVariant& codigo)
{
    for (int i = 0; i < DBLookupComboBox1->count(); ++i)
        if (DBLookupComboBox1->itemData(i).toLongLong() == codigo.toLongLong()) {
            DBLookupComboBox1->setCurrentIndex(i);
            return;
        }
    DBLookupComboBox1->setCurrentIndex(DBLookupComboBox1->count() > 0 ? 0 : -1);
}

void TF_NotaEntrada::abreParametros()
{
    reabre(*Q_Parametros, QStringLiteral("CODIGO_EMPRESA"), EmpresaSelecionada());
}

bool TF_NotaEntrada::grupoIcmsConfigurado()
{
    abreParametros();
    const bool ok = !Q_Parametros->isEmpty() &&
                    Q_Parametros->fieldByName(QStringLiteral("SEQUENCIAL_GRUPO_ICMS")).asInteger() != 0;
    if (!ok)
        ui::messageBox(mensagemGrupoIcms(EmpresaSelecionada()), QString::fromUtf8("Atenção"), ui::Icon::Warning);
    return ok;
}

void TF_NotaEntrada::FormShow()
{
    MainTable->setParam(QStringLiteral("CODIGO_EMPRESA"), EmpresaAtual(), db::FieldType::Integer);
    TCF_NotaEntrada::FormShow();

    db::Params p;
    p.set(QStringLiteral("CODIGO_EMPRESA"), EmpresaAtual(), db::FieldType::Integer);
    const db::Result nfe = Database1().execute(payables::SqlSwitchesNFe().join('\n'), p);
    utiliza_nfe = nfe.rowCount() ? nfe.value(0, 0).toInt() : 0;
    tipo_ambiente = nfe.rowCount() ? nfe.value(0, 1).toInt() : 0;
    tipo_emissor = nfe.rowCount() ? nfe.value(0, 2).toInt() : 0;
    plano_contas_unificado = BuscaConfig("plano_contas_unificado").toInt();

    Q_Empresa->close();
    Q_Empresa->open();
    DBLookupComboBox1->clear();
    for (int i = 0; i < Q_Empresa->recordCount(); ++i)
        DBLookupComboBox1->addItem(Q_Empresa->valueAt(i, QStringLiteral("RAZAO_SOCIAL")).toString(),
                                   Q_Empresa->valueAt(i, QStringLiteral("CODIGO_EMPRESA")));
    posicionaEmpresa(EmpresaAtual());
    reabre(*Q_Acerto, kSeq, QVariant());
    Q_GrupoICMS->close();
    Q_GrupoICMS->setParam(QStringLiteral("CODIGO_NATUREZA_OPERACAO"), QVariant(), db::FieldType::Float);
    Q_GrupoICMS->setParam(QStringLiteral("SEQUENCIAL_GRUPO_ICMS"), QVariant(), db::FieldType::Float);
    Q_GrupoICMS->open();
    grupoIcmsConfigurado();

    DefineNovo();
    Pesquisa();
    SQL_Exportacao = Q_Exportacao_Frete_Heronde->sql();
    SQL_Somas = Q_SomaPesoNotas->sql();
    SpeedButton2->setEnabled(MainTable->isActive() && !MainTable->isEmpty());
    tipo_nota = QStringLiteral("NE");
}

void TF_NotaEntrada::Pesquisa()
{
    TF_EntryGrid5::B_LocalizaClick();
    MainTable->close();
    MainTable->setSql(Q_BacMainTable->sql());
    QString filtro;
    switch (Filtro()) {
    case payables::FiltroNotaEntrada::Servico:
        filtro = QStringLiteral("WHERE AUTOMATICA = 0 AND SITUACAO NOT IN ('C','R')");
        break;
    case payables::FiltroNotaEntrada::Automatica:
        filtro = QStringLiteral("WHERE AUTOMATICA = 1 AND SITUACAO NOT IN ('C','R')");
        break;
    case payables::FiltroNotaEntrada::Canceladas:
        filtro = QStringLiteral(" WHERE SITUACAO = 'C'");
        break;
    case payables::FiltroNotaEntrada::Denegadas:
        filtro = QStringLiteral(" WHERE SITUACAO = 'R'");
        break;
    }
    SubstituiNoSQL(*MainTable, QStringLiteral("/*FILTRO*/"), filtro);
    MainTable->setParam(QStringLiteral("CODIGO_EMPRESA"), EmpresaSelecionada(), db::FieldType::Integer);
    MainTable->open();
    MainTableAfterScroll();
}

void TF_NotaEntrada::DefineNovo()
{
    const bool pode = !RadioButton2->isChecked() && !NO_Insert;
    B_Novo->setEnabled(pode);
    Novo1->setEnabled(pode);
}

void TF_NotaEntrada::MainTableAfterOpen()
{
    TCF_NotaEntrada::MainTableAfterOpen();
    for (const char* campo : kCamposValor)
        if (dataset::Field* f = MainTable->findField(QString::fromLatin1(campo)))
            f->displayFormat = QStringLiteral("###,###,##0.00");
}

void TF_NotaEntrada::Ativa_Desativa_Botoes()
{
    TCF_NotaEntrada::Ativa_Desativa_Botoes();
    DefineNovo();
}

void TF_NotaEntrada::MainTableAfterScroll()
{
    const bool temLinha = MainTable->isActive() && !MainTable->isEmpty();
    const QString situacao = temLinha ? MainTable->fieldByName(QStringLiteral("SITUACAO")).asString() : QString();
    const bool aberta = temLinha && situacao != QLatin1String("C") && situacao != QLatin1String("R");
    SpeedButton2->setEnabled(aberta);
    B_Exclui->setEnabled(aberta && !NO_Delete);
    Exclui1->setEnabled(B_Exclui->isEnabled());
}

QList<int> TF_NotaEntrada::LinhasSelecionadas() const
{
    QList<int> linhas;
    for (const QModelIndex& i : DBGrid1->view()->selectionModel()->selectedRows())
        if (!linhas.contains(i.row()))
            linhas.append(i.row());
    return linhas;
}

void TF_NotaEntrada::preencheChave0(const QList<int>& linhas)
{
    LimpaClausulaIn(0);
    for (int linha : linhas)
        InsereClausulaIn(0, MainTable->valueAt(linha, kSeq));
}

// ---- the editor ----

void TF_NotaEntrada::abreEditor(Acao acao)
{
    const auto& fabrica = payables::Janelas_NotaEntrada().notaEntradaDetalhe;
    if (!fabrica && acao != Acao::Exclui) {
        payables::JanelaIndisponivel(QString::fromUtf8(payables::kTituloNotaEntradaDetalhe));
        return;
    }
    // The editor goes also after an error; without one registered, the record editor base
    // deletes the row the same way.
    std::unique_ptr<TF_DetailGrid5> editor(fabrica ? fabrica(*this) : new TF_DetailGrid5(this));
    switch (acao) {
    case Acao::Novo:
        editor->NovoRegistro(*MainTable);
        break;
    case Acao::Altera:
        if (MainTable->isActive() && !MainTable->isEmpty())
            editor->AlteraRegistro(*MainTable);
        break;
    case Acao::Exclui:
        if (MainTable->isActive() && !MainTable->isEmpty())
            editor->ExcluiRegistro(*MainTable, true, 0);
        break;
    }
}

void TF_NotaEntrada::B_NovoClick() { abreEditor(Acao::Novo); }
void TF_NotaEntrada::B_AlteraClick() { abreEditor(Acao::Altera); }
void TF_NotaEntrada::B_ExcluiClick() { abreEditor(Acao::Exclui); }
void TF_NotaEntrada::B_LocalizaClick() { Pesquisa(); }

// ---- cancellation ----

void TF_NotaEntrada::SpeedButton2Click()
{
    const QList<int> linhas = LinhasSelecionadas();
    const int atual = MainTable->recNo();
    preencheChave0(linhas);
    if (atual >= 0)
        MainTable->setRecNo(atual);

    const int emitente = Database1().execute(payables::SqlEmitente().join('\n')).value(0, 0).toInt();
    if (utiliza_nfe == 1 && tipo_ambiente == 1 && tipo_emissor == 1 && emitente == 0) {
        ui::information(QStringLiteral("Para cancelar a(s) nota(s) selecionada(s) utilize o Emissor Trelm."));
        return;
    }
    if (!MainTable->isActive() || MainTable->isEmpty()) {
        ui::warning(QStringLiteral("Nenhuma nota selecionada para cancelar!"));
        return;
    }
    const QVariant chave = MainTable->fieldByName(kSeq).value();
    db::Params p;
    p.set(kSeq, chave, db::FieldType::Float);
    const bool automatico = Database1().execute(payables::SqlAutomatico().join('\n'), p).value(0, 0).toInt() == 1;

    if (!automatico) {
        if (linhas.isEmpty()) {
            ui::information(QString::fromUtf8("É necessário selecionar a(s) nota(s) que deseja cancelar!"));
            return;
        }
        preencheChave0(linhas);
        if (!ui::confirm(QString::fromUtf8("Deseja realmente cancelar a(s) nota(s) selecionada(s), e fazer a exclusão "
                                           "dos títulos relacionados à ela?")))
            return;
        // A paid, written-off or approved payable is never deleted with its invoice.
        const db::Result bloqueados = Database1().execute(payables::SqlTitulosBloqueados().join('\n'));
        if (bloqueados.rowCount() > 0) {
            ui::error(QString::fromUtf8("A nota %1 não pode ser cancelada: o título %2 já tem pagamento, baixa ou "
                                        "aprovação.")
                          .arg(bloqueados.value(0, 0).toString(),
                               bloqueados.isNull(0, 1) ? bloqueados.value(0, 2).toString()
                                                       : bloqueados.value(0, 1).toString()));
            return;
        }
        {
            db::TransactionScope transacao(Database1());
            Database1().execute(payables::BlocoCancelaNotas());
            transacao.commit();
        }
        Pesquisa();
        ui::information(QStringLiteral("Nota(s) cancelada(s) com sucesso!"));
        return;
    }

    const bool reimprime = ui::confirm(QString::fromUtf8("Gerar uma nova nota para reimpressão?"));
    db::Params c;
    c.set(QStringLiteral("p_sequencial_nota_entrada"), chave, db::FieldType::Float);
    c.set(QStringLiteral("p_resposta"), reimprime ? 1 : 0, db::FieldType::Integer);
    db::TransactionScope transacao(Database1());
    Database1().execute(payables::BlocoCancelaNotaAutomatica(), c);
    transacao.commit();
}

// ---- printing ----

void TF_NotaEntrada::executaRotinaImpressao(double sequencial)
{
    const QString nome = BuscaConfig("imprime_nota_servico_gado").toString().trimmed();
    if (nome.isEmpty())
        throw ErroCarregandoDll();
    const payables::RotinaImpressaoNota rotina = payables::RotinaImpressaoNotaDe(nome);
    if (!rotina)
        throw ErroCarregandoDll();
    rotina(*this, sequencial);
}

void TF_NotaEntrada::imprimeNota()
{
    const QVariant chave = MainTable->fieldByName(kSeq).value();
    for (dataset::Query* q : {Q_Acerto, Q_Icm, Q_Ipi, Q_Titulo_Pagar, Q_TranspAvulsa, Q_ImpostoRenda, Q_Impressao_Nota})
        reabre(*q, kSeq, chave);
    reabre(*Q_UFEmpresa, QStringLiteral("codigo_empresa"), MainTable->fieldByName(QStringLiteral("CODIGO_EMPRESA")).value());

    const int acertoPJ = int(MainTable->fieldByName(QStringLiteral("ACERTO_PESSOA_JURIDICA")).asInteger());
    if (acertoPJ == 0 && utiliza_nfe == 1 && (tipo_ambiente == 1 || tipo_ambiente == 2)) {
        const auto& gerarNFe = payables::Janelas_NotaEntrada().gerarNFe;
        if (gerarNFe)
            gerarNFe(this, chave.toDouble());
        else
            payables::JanelaIndisponivel(QString::fromUtf8(payables::kTituloNFe));
    }
    if (utiliza_nfe == 0 || (utiliza_nfe == 1 && tipo_ambiente == 2) || acertoPJ == 1) {
        try {
            executaRotinaImpressao(chave.toDouble());
        } catch (const ErroCarregandoDll&) {
            ui::error(QString::fromUtf8("Não foi possível executar a impressão da(s) nota(s)!"));
        }
    }
}

void TF_NotaEntrada::B_PrintClick()
{
    const QList<int> linhas = LinhasSelecionadas();
    TCF_NotaEntrada::B_PrintClick();
    if (!grupoIcmsConfigurado())
        return;
    db::Params p;
    p.set(QStringLiteral("CODIGO_EMPRESA"),
          MainTable->isActive() && !MainTable->isEmpty() ? MainTable->fieldByName(QStringLiteral("CODIGO_EMPRESA")).value()
                                                         : EmpresaSelecionada(),
          db::FieldType::Integer);
    const bool brasileira = Database1().execute(payables::SqlEmpresaBrasileira().join('\n'), p).value(0, 0).toInt() > 0;
    RDprintTag = 0;
    if (linhas.isEmpty()) {
        ui::information(QString::fromUtf8("ATENÇÃO: É necessário selecionar a(s) nota(s) !"));
        return;
    }
    for (int linha : linhas) {
        MainTable->setRecNo(linha);
        numero_nota = MainTable->fieldByName(QStringLiteral("NOTA_ENTRADA")).asString().toDouble();
        if (brasileira) {
            reabre(*Q_Tributacao, kSeq, MainTable->fieldByName(kSeq).value());
            if (Q_Tributacao->isEmpty()) {
                ui::information(QString::fromUtf8("Não foi incluído a Tributação de ICMS/IPI para a nota ") +
                                MainTable->fieldByName(QStringLiteral("NOTA_ENTRADA")).asString() +
                                QStringLiteral(". Verifique!"));
                return;
            }
        }
        imprimeNota();
    }
}

// ---- freight export ----

void TF_NotaEntrada::B_Pesquisa_PrincipalClick()
{
    const QList<int> linhas = LinhasSelecionadas();
    if (linhas.isEmpty()) {
        ui::information(QString::fromUtf8("ATENÇÃO: É necessário selecionar a(s) nota(s) !"));
        return;
    }
    preencheChave0(linhas);
    dataset::Query& q = *Q_Exportacao_Frete_Heronde;
    q.close();
    QStringList sql = SQL_Exportacao.isEmpty() ? payables::SqlExportacaoFrete() : SQL_Exportacao;
    sql << QStringLiteral("   AND NOTA_ENTRADA.SEQUENCIAL_NOTA_ENTRADA IN (SELECT NUMERO FROM TRELM.CLAUSULA_IN WHERE CHAVE = 0) ")
        << QStringLiteral(" ORDER BY NOTA_ENTRADA.NOTA_ENTRADA ");
    q.setSql(sql);
    q.open();
    if (q.isEmpty()) {
        ui::error(QStringLiteral("Não há dados Suficientes para a geração do Arquivo!!!"));
        return;
    }
    q.last();
    const int notas = q.recordCount();
    q.first();
    const QString linha = payables::LinhaArquivoFrete(
        [&q](const QString& coluna) { return q.fieldByName(coluna).value(); }, notas);
    payables::GravaArquivoFrete(payables::PastaArquivoFreteInstalacao(), linha);
    ui::information(QStringLiteral("Arquivo Gerado com Sucesso!!!"));
}

} // namespace trelm
