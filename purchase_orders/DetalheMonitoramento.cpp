// The order editor's monitoring requests: the "Monitoramento" tab with the requests of the
// order's properties and the result of the current one, the request buttons beside the two
// properties, a new request through the priority dialog, the refresh and consultation of a
// request, and the monitoring number the answer fills in.

#include "framework/trelm/Database1.h"
#include "framework/trelm/U_TRELM.h"
#include "platform/dataset/Query.h"
#include "platform/ui/Abort.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExceptionGuard.h"
#include "platform/ui/GridModel.h"
#include "purchase_orders/MonitoramentoPropriedade.h"
#include "purchase_orders/U_OrdemCompra.h"
#include "purchase_orders/U_OrdemCompraDetalhe.h"
#include "purchase_orders/U_OrdemCompraDetalheInsereTabelaDesconto.h"
#include "purchase_orders/U_OrdemCompraDetalhePrioridadeMonitoramento.h"

#include <QDesktopServices>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

namespace trelm {

using namespace purchase_orders;

namespace {

QString u(const char* s) { return QString::fromUtf8(s); }

const QString kSolicitar = QStringLiteral("Solicitar Monitoramento");
const QString kConsultar = QStringLiteral("Consultar Monitoramento");

// The button belongs to pai through Qt's parent link, so callers don't delete it. The object name
// lets it be found with findChild.
QToolButton* botao(QWidget* pai, const char* nome, const QString& texto)
{
    auto* b = new QToolButton(pai);
    b->setObjectName(QString::fromLatin1(nome));
    b->setText(texto);
    b->setToolButtonStyle(Qt::ToolButtonTextOnly);
    return b;
}

// Ends the whole user action through silentAbort when the number is empty or just spaces. Callers
// go on with a non-blank number and have no return value to test.
void exige(const QString& car)
{
    if (car.trimmed().isEmpty()) {
        ui::warning(u("É Necessário informar o número do car, verifique o cadastro da propriedade rural!"));
        platform::silentAbort();
    }
}

// A property without a registered number comes back as empty text, which exige then turns into the
// warning.
QString carDaPropriedade(const QVariant& propriedade)
{
    return BuscaCampo("trelm_pec.propriedade_rural", "numero_car", "id_propriedade_rural", "", propriedade).toString();
}

} // namespace

// Builds the tab, its queries and the request buttons. It has to run once before the other methods
// of this page, because they use the queries, buttons and priority dialog created here without
// testing for null. The objects get a Qt parent, which owns them.
void TF_OrdemCompraDetalhe::montaMonitoramento()
{
    // Opening an address goes through this function object, so it can be replaced without touching
    // AbreLinkResultado.
    abreEndereco = [](const QUrl& url) { return QDesktopServices::openUrl(url); };
    F_PrioridadeMonitoramento = new TF_OrdemCompraDetalhePrioridadeMonitoramento(this);

    btnSolicitarMonitoramento = botao(PanelMonitoramentoTAC, "btnSolicitarMonitoramento", kSolicitar);
    PanelMonitoramentoTAC->layout()->addWidget(btnSolicitarMonitoramento);
    btnSolicitarMonitoramentoReceb = botao(tbPropriedadeRecebimento, "btnSolicitarMonitoramentoReceb", kSolicitar);
    if (auto* g = qobject_cast<QGridLayout*>(tbPropriedadeRecebimento->layout()))
        g->addWidget(btnSolicitarMonitoramentoReceb, 2, 3);

    Q_OrdemCompraMonitoramento = new dataset::Query(&Database1(), this);
    Q_OrdemCompraMonitoramento->setObjectName(QStringLiteral("Q_OrdemCompraMonitoramento"));
    // Lists the requests of the order plus those not yet tied to an order whose property stands in
    // CLAUSULA_IN under key 25. With 70 under that key, an unattached request for 70 is shown, but
    // one that belongs to another order isn't. Newest first is a rule and not just a display
    // choice: SolicitarMonitoramento takes the first matching row as the latest request. The two
    // flags tell which of the order's properties a row belongs to.
    Q_OrdemCompraMonitoramento->setSql(QStringList{
        "SELECT M.ID_ORDEM_COMPRA_MONITORAMENTO \"ID\", M.DATA_SOLICITACAO \"Data\", M.USUARIO_SOLICITACAO \"Usuário\",",
        "  DECODE(M.SITUACAO_SOLICITACAO, 0, 'Em Aberto', 1, 'Em Análise', 2, 'Respondida', 3, 'Dados Insuficientes')",
        "    \"Situação\", E.NOME \"Pecuarista\", P.DESCRICAO \"Propriedade Rural\", M.MENSAGEM \"Mensagem\",",
        "  M.ID_ORDEM_COMPRA_GADO, M.ID_PROPRIEDADE_RURAL, M.ID_SOLICITACAO, M.ID_MONITORAMENTO, M.SITUACAO_SOLICITACAO,",
        "  CASE WHEN M.ID_PROPRIEDADE_RURAL = :ID_PROPRIEDADE_RURAL THEN 1 ELSE 0 END PROPRIEDADE_PRINCIPAL,",
        "  CASE WHEN M.ID_PROPRIEDADE_RURAL = :ID_PROPRIEDADE_RURAL_RECEB THEN 1 ELSE 0 END PROPRIEDADE_RECEBIMENTO",
        "  FROM TRELM_PEC.ORDEM_COMPRA_MONITORAMENTO M",
        "  LEFT JOIN TRELM_PEC.PROPRIEDADE_RURAL P ON P.ID_PROPRIEDADE_RURAL = M.ID_PROPRIEDADE_RURAL",
        "  LEFT JOIN TRELM_VEN.ENTIDADE E ON E.ID_ENTIDADE = P.ID_ENTIDADE",
        " WHERE M.ID_ORDEM_COMPRA_GADO = :ID_ORDEM_COMPRA_GADO",
        "    OR (M.ID_ORDEM_COMPRA_GADO IS NULL",
        "        AND M.ID_PROPRIEDADE_RURAL IN (SELECT C.NUMERO FROM TRELM.CLAUSULA_IN C WHERE C.CHAVE = 25))",
        " ORDER BY M.ID_ORDEM_COMPRA_MONITORAMENTO DESC"});
    auto* solicitacoes = new ui::GridModel(Q_OrdemCompraMonitoramento, this);
    for (const char* c : {"ID", "Data", "Usuário", "Situação", "Pecuarista", "Propriedade Rural", "Mensagem"})
        solicitacoes->addColumn(u(c), u(c), true);
    solicitacoes->setReadOnly(true);
    DBGridSolicitacoes = new ui::DataGrid(solicitacoes, tabMonitoramento);
    DBGridSolicitacoes->setObjectName(QStringLiteral("DBGridSolicitacoes"));

    Q_Monitoramento = new dataset::Query(&Database1(), this);
    Q_Monitoramento->setObjectName(QStringLiteral("Q_Monitoramento"));
    // Reads the same table again, this time by monitoring number, to show the answer's columns for
    // the current request.
    Q_Monitoramento->setSql(QStringList{
        "SELECT M.ID_MONITORAMENTO \"ID\", M.DATA_CONCLUSAO,",
        "  DECODE(M.SITUACAO_MONITORAMENTO, 0, 'Em Aberto', 1, 'Liberado', 2, 'Alerta', 3, 'Bloqueado') \"Situação\",",
        "  M.BIOMA, M.LATITUDE, M.LONGITUDE, M.COORDENADAS_ALTERADAS, M.PARECER, M.TIPO_MONITORAMENTO,",
        "  M.DATA_MONITORAMENTO, M.ANOTACOES, M.STATUS, M.LATITUDE_DECIMAL, M.LONGITUDE_DECIMAL, M.ID_SMBA,",
        "  M.COMERCIALIZACAO, M.DATA_CADASTRO_PARTIDA, M.USUARIO_ALTERACAO_PERTIDA, M.BLOCKCHAINHASH,",
        "  M.ANALISE_CARTOGRAFICA_COMPL, M.ANALISE_CARTOGRAFICA_PARECER, M.LINK_PDF_RESULTADO, M.MENSAGEM",
        "  FROM TRELM_PEC.ORDEM_COMPRA_MONITORAMENTO M",
        " WHERE M.ID_MONITORAMENTO = :ID_MONITORAMENTO",
        " ORDER BY M.ID_ORDEM_COMPRA_MONITORAMENTO DESC"});
    auto* resultado = new ui::GridModel(Q_Monitoramento, this);
    // Pairs of field and title. Two columns share the title "Data", so code that needs a column
    // must look it up by field name.
    const std::pair<const char*, const char*> colunas[] = {
        {"ID", "ID"}, {"DATA_CONCLUSAO", "Data"}, {"Situação", "Situação"}, {"BIOMA", "Bioma"},
        {"LATITUDE", "Latitude"}, {"LONGITUDE", "Longitude"}, {"COORDENADAS_ALTERADAS", "Coordenadas Alteradas"},
        {"PARECER", "Parecer"}, {"TIPO_MONITORAMENTO", "Tipo"}, {"DATA_MONITORAMENTO", "Data"},
        {"ANOTACOES", "Anotações"}, {"STATUS", "Status"}, {"LATITUDE_DECIMAL", "Latitude Decimal"},
        {"LONGITUDE_DECIMAL", "Longitude Decimal"}, {"ID_SMBA", "ID SMBA"}, {"COMERCIALIZACAO", "Comercialização"},
        {"DATA_CADASTRO_PARTIDA", "Data Partida"}, {"USUARIO_ALTERACAO_PERTIDA", "Usuário Partida"},
        {"BLOCKCHAINHASH", "Código Hash"}, {"ANALISE_CARTOGRAFICA_COMPL", "Analise Cartográfica Complementar"},
        {"ANALISE_CARTOGRAFICA_PARECER", "Analise Cartográfica Receber"},
        {"LINK_PDF_RESULTADO", "Arquivo Retorno NicePlanet"}, {"MENSAGEM", "Mensagem"}};
    for (const auto& [campo, titulo] : colunas)
        resultado->addColumn(u(campo), u(titulo), true);
    resultado->setReadOnly(true);
    DBGridMonitoramento = new ui::DataGrid(resultado, tabMonitoramento);
    DBGridMonitoramento->setObjectName(QStringLiteral("DBGridMonitoramento"));
    // Looked up once, after the columns are added, and copied into the click handler; a change to
    // the column order at a later moment would leave this index stale.
    const int colunaLink = resultado->columnOf(QStringLiteral("LINK_PDF_RESULTADO"));
    connect(DBGridMonitoramento->view(), &QTableView::clicked, this, [this, colunaLink](const QModelIndex& i) {
        if (i.column() == colunaLink)
            ui::guard([&] { AbreLinkResultado(Q_Monitoramento->valueAt(i.row(), QStringLiteral("LINK_PDF_RESULTADO")).toString()); });
    });

    auto* barra = new QHBoxLayout;
    btnInserirSolicitacao = botao(tabMonitoramento, "btnInserirSolicitacao", u("Inserir Solicitação de Monitoramento"));
    btnConsultarSolicitacao = botao(tabMonitoramento, "btnConsultarSolicitacao", u("Consultar Solicitação de Monitoramento"));
    barra->addWidget(btnInserirSolicitacao);
    barra->addWidget(btnConsultarSolicitacao);
    barra->addStretch(1);
    // The tab must already carry a QVBoxLayout when this runs, as the result of the cast is used
    // directly.
    auto* pagina = qobject_cast<QVBoxLayout*>(tabMonitoramento->layout());
    pagina->addLayout(barra);
    // Equal stretch factors share the spare height evenly between the two grids.
    pagina->addWidget(DBGridSolicitacoes, 1);
    pagina->addWidget(DBGridMonitoramento, 1);

    // Makes the lower grid follow the upper one. An empty list, or a request not answered yet,
    // passes a null number, and since an SQL comparison with null matches no row, the lower grid
    // is then empty.
    Q_OrdemCompraMonitoramento->afterScroll = [this](dataset::Query& q) {
        Q_Monitoramento->close();
        Q_Monitoramento->setParam(QStringLiteral("ID_MONITORAMENTO"),
                                  q.isEmpty() ? QVariant() : q.fieldByName(QStringLiteral("ID_MONITORAMENTO")).value(),
                                  db::FieldType::String);
        Q_Monitoramento->open();
    };
    connect(btnSolicitarMonitoramento, &QToolButton::clicked, this,
            ui::guarded([this] { SolicitarMonitoramento(OrigemSolicitacao::Principal); }));
    connect(btnSolicitarMonitoramentoReceb, &QToolButton::clicked, this,
            ui::guarded([this] { SolicitarMonitoramento(OrigemSolicitacao::Recebimento); }));
    connect(btnInserirSolicitacao, &QToolButton::clicked, this,
            ui::guarded([this] { SolicitarMonitoramento(OrigemSolicitacao::Inserir); }));
    connect(btnConsultarSolicitacao, &QToolButton::clicked, this, ui::guarded([this] { ConsultarMonitoramento(); }));
}

// Replaces the numbers stored under one key, so that a query can filter on a list of varying
// length with a plain IN subquery. The delete comes first, or numbers from an earlier property
// would stay in the list. Null and blank values are skipped: {70, null} stores one row. {70, 70}
// stores two, which doesn't change what an IN matches.
void TF_OrdemCompraDetalhe::preencheChave(int chave, const QVariantList& propriedades)
{
    db::Params p;
    p.set(QStringLiteral("CHAVE"), chave, db::FieldType::Integer);
    Database1().execute(QStringLiteral("DELETE FROM TRELM.CLAUSULA_IN WHERE CHAVE = :CHAVE"), p, QStringLiteral("CLAUSULA_IN"));
    for (const QVariant& v : propriedades) {
        if (v.isNull() || v.toString().trimmed().isEmpty())
            continue;
        // A fresh copy per number keeps the key from p and leaves p itself without NUMERO.
        db::Params q = p;
        q.set(QStringLiteral("NUMERO"), v, db::FieldType::Integer);
        Database1().execute(QStringLiteral("INSERT INTO TRELM.CLAUSULA_IN (CHAVE, NUMERO) VALUES (:CHAVE, :NUMERO)"), q,
                            QStringLiteral("CLAUSULA_IN"));
    }
}

// Reloads the request list with the order's present values. Key 25 must be filled beforehand,
// because the query reads it when it opens.
void TF_OrdemCompraDetalhe::reabreSolicitacoes()
{
    dataset::Query& q = *Q_OrdemCompraMonitoramento;
    q.close();
    q.setParam(QStringLiteral("ID_ORDEM_COMPRA_GADO"), valor("Número Ordem Compra"), db::FieldType::Integer);
    q.setParam(QStringLiteral("ID_PROPRIEDADE_RURAL"), valor("ID_PROPRIEDADE_RURAL"), db::FieldType::Integer);
    q.setParam(QStringLiteral("ID_PROPRIEDADE_RURAL_RECEB"), valor("ID_PROPRIEDADE_RURAL_RECEB"), db::FieldType::Integer);
    q.open();
    // Called directly so that the result grid is brought in line with the reloaded list even when
    // the list is empty.
    q.afterScroll(q);
}

// Sets up the page for the order. The two number fields can be edited while the order is in
// situation PE, with or without the integration. When the integration is off, the method stops
// before touching the lists. Otherwise the order is fixed: fill the key, reload the list that
// depends on it, then set the captions from the list's current row.
void TF_OrdemCompraDetalhe::ConfiguraMonitoramento()
{
    const bool integracao = parametroCompra("UTILIZA_INTEGRACAO_NICEPLANET") == 1;
    // The tabs themselves follow the same setting where the pages are laid out.
    PanelMonitoramentoTAC->setVisible(integracao);
    const bool pendente = lista_.MainTable->fieldByName(u("Situação")).asString() == QLatin1String("PE");
    DBEdit_MonitTac->setEnabled(pendente);
    DBEdit_MonitTacReceb->setEnabled(pendente);
    if (!integracao)
        return;
    preencheChave(25, {valor("ID_PROPRIEDADE_RURAL"), valor("ID_PROPRIEDADE_RURAL_RECEB")});
    reabreSolicitacoes();
    AtualizaBotoesMonitoramento();
}

void TF_OrdemCompraDetalhe::AtualizaBotoesMonitoramento()
{
    dataset::Query& q = *Q_OrdemCompraMonitoramento;
    // Without requests, both buttons offer a new one.
    if (!q.isActive() || q.isEmpty()) {
        btnSolicitarMonitoramento->setText(kSolicitar);
        btnSolicitarMonitoramentoReceb->setText(kSolicitar);
        return;
    }
    // A request without a monitoring number is still waiting, so the button offers to consult it;
    // once the number is there, it offers a new request. The caption is display: what a click does
    // is decided in SolicitarMonitoramento from the list's rows.
    const QString texto = q.fieldByName(QStringLiteral("ID_MONITORAMENTO")).asString().trimmed().isEmpty() ? kConsultar : kSolicitar;
    // A button changes when the current row belongs to its property. If both properties are the
    // same, both captions change; a row of some other property leaves both as they were.
    if (q.fieldByName(QStringLiteral("PROPRIEDADE_PRINCIPAL")).asInteger() == 1)
        btnSolicitarMonitoramento->setText(texto);
    if (q.fieldByName(QStringLiteral("PROPRIEDADE_RECEBIMENTO")).asInteger() == 1)
        btnSolicitarMonitoramentoReceb->setText(texto);
}

// Serves three buttons and takes one of two paths. For a button tied to a property, an open
// request is refreshed with the service's current answer and no dialog. Otherwise the user picks
// priority and property in the dialog and a new request is sent and stored.
void TF_OrdemCompraDetalhe::SolicitarMonitoramento(OrigemSolicitacao origem)
{
    // The destructor reloads the list and captions on each way out, be it a return, an abort or an
    // error. It swallows exceptions because one that left a destructor, above all during
    // unwinding, would end the program.
    struct Sempre {
        TF_OrdemCompraDetalhe& e;
        ~Sempre()
        {
            try {
                e.reabreSolicitacoes();
                e.AtualizaBotoesMonitoramento();
            } catch (...) {
            }
        }
    } sempre{*this};
    // Posts what the user has typed, so that the property numbers read next are the posted ones,
    // and then goes on editing.
    if (editando()) {
        ordem().post();
        ordem().edit();
    }
    const QVariant principal = valor("ID_PROPRIEDADE_RURAL");
    const QVariant recebimento = valor("ID_PROPRIEDADE_RURAL_RECEB");
    // Filled again because the properties may have been changed since the page was set up; the
    // reload on the next line depends on it.
    preencheChave(25, {principal, recebimento});
    reabreSolicitacoes();
    // Stays null for Inserir, where the property is chosen in the dialog. Key 26 then holds both
    // properties, and otherwise just the button's own. It has to be filled before the dialog is
    // shown.
    QVariant fixa;
    if (origem == OrigemSolicitacao::Inserir) {
        preencheChave(26, {principal, recebimento});
    } else {
        fixa = origem == OrigemSolicitacao::Principal ? principal : recebimento;
        preencheChave(26, {fixa});
    }
    dataset::Query& q = *Q_OrdemCompraMonitoramento;
    const QString unidade = QString::number(parametroCompra("NICEPLANET_CODIGO_UNIDADE"));
    const QString numero = valor("Número Ordem Compra").toString();
    // The newest request of a property in the grid (rows newest first).
    auto ultimaDa = [&q](const QVariant& propriedade) -> int {
        for (int i = 0; i < q.recordCount(); ++i)
            if (q.valueAt(i, QStringLiteral("ID_PROPRIEDADE_RURAL")).toLongLong() == propriedade.toLongLong())
                return i;
        return -1;
    };
    // Looks at the newest row of the whole list, whichever property it belongs to; the button's
    // own property is looked up afterwards. Status 0 is "Em Aberto" and 1 is "Em Análise", and a
    // null status doesn't count as open.
    const bool primeiraAberta = !q.isEmpty() && [&] {
        const QVariant s = q.valueAt(0, QStringLiteral("SITUACAO_SOLICITACAO"));
        return !s.isNull() && (s.toInt() == 0 || s.toInt() == 1);
    }();
    if (primeiraAberta && origem != OrigemSolicitacao::Inserir) {
        const int linha = ultimaDa(fixa);
        if (linha >= 0) {
            // Refreshing the property's request.
            const QString car = carDaPropriedade(fixa);
            exige(car);
            ParametrosMonitoramento p;
            p.car = car;
            p.unidade_origem = unidade;
            p.id_ordem_compra_gado = numero;
            // Sending the existing request number is what sets a refresh apart from a new request,
            // which leaves this field unset.
            p.idSolicitacao = q.valueAt(linha, QStringLiteral("ID_SOLICITACAO")).toString();
            p.prioridade = valor("PRIORIDADE_SOLICITACAO").toString();
            p.observacao = QStringLiteral(" ");
            p.id_propriedade_rural = fixa.toString();
            const TMonitoramento r = obterMonitoramento(p);
            // An answer without a request number carries nothing to store, so the row stays as it
            // was.
            if (r.idSolicitacao.trimmed().isEmpty())
                return;
            const QVariant id = q.valueAt(linha, QStringLiteral("ID"));
            db::Params w;
            w.set(QStringLiteral("ID"), id, db::FieldType::Integer);
            w.set(QStringLiteral("ID_ORDEM_COMPRA_GADO"), valor("Número Ordem Compra"), db::FieldType::Integer);
            w.set(QStringLiteral("SITUACAO_SOLICITACAO"), r.status_solicitacao.toInt(), db::FieldType::Integer);
            w.set(QStringLiteral("ID_SOLICITACAO"), r.idSolicitacao, db::FieldType::String);
            w.set(QStringLiteral("MENSAGEM"), r.smessage, db::FieldType::String);
            // NVL ties a request without an order to this one and keeps an order number that is
            // already there.
            QString sets = QStringLiteral("SITUACAO_SOLICITACAO = :SITUACAO_SOLICITACAO, ID_SOLICITACAO = :ID_SOLICITACAO,"
                                          " MENSAGEM = :MENSAGEM,"
                                          " ID_ORDEM_COMPRA_GADO = NVL(ID_ORDEM_COMPRA_GADO, :ID_ORDEM_COMPRA_GADO)");
            // Status 2 is "Respondida" in the list's DECODE. The result columns are written in
            // that case alone, so an interim answer doesn't overwrite them with blanks.
            const bool respondida = r.status_solicitacao.trimmed() == QLatin1String("2");
            if (respondida) {
                w.set(QStringLiteral("DATA_CONCLUSAO"), r.data_conclusao, db::FieldType::DateTime);
                w.set(QStringLiteral("ID_MONITORAMENTO"), r.monitoramento, db::FieldType::String);
                w.set(QStringLiteral("SITUACAO_MONITORAMENTO"), r.status_monitoramento.toInt(), db::FieldType::Integer);
                sets += QStringLiteral(", DATA_CONCLUSAO = :DATA_CONCLUSAO, ID_MONITORAMENTO = :ID_MONITORAMENTO,"
                                       " SITUACAO_MONITORAMENTO = :SITUACAO_MONITORAMENTO");
                // Each name serves both as column and as bind name. The names come from
                // ColunasResultadoMonitoramento and become part of the SQL text, while the values
                // from the service are bound.
                for (const QString& c : ColunasResultadoMonitoramento()) {
                    w.set(c, r.resultado.value(c));
                    sets += QStringLiteral(", ") + c + QStringLiteral(" = :") + c;
                }
            }
            Database1().execute(QStringLiteral("UPDATE TRELM_PEC.ORDEM_COMPRA_MONITORAMENTO SET ") + sets +
                                    QStringLiteral(" WHERE ID_ORDEM_COMPRA_MONITORAMENTO = :ID"),
                                w, QStringLiteral("Q_OrdemCompraMonitoramento"));
            if (respondida) {
                colocaEmEdicao();
                campo("NUMERO_MONITORAMENTO_TAC").setValue(r.monitoramento);
                // Saved at once, so the number isn't lost if the user cancels later; the order
                // then returns to edit.
                Grava();
                ordem().edit();
            }
            // Once the property's request was found, the refresh ends here and no second request
            // is sent.
            return;
        }
    }
    // A new request.
    TF_OrdemCompraDetalhePrioridadeMonitoramento& dialogo = *F_PrioridadeMonitoramento;
    // The dialog is created once and reused, so its priority has to be set again from the order at
    // each opening.
    dialogo.definePrioridade(valor("PRIORIDADE_SOLICITACAO").toInt());
    ui::showModal(dialogo);
    if (!dialogo.vConfirmaSolicitacao)
        return;
    colocaEmEdicao();
    // The chosen priority goes into the order before the checks below and isn't saved here; it
    // stays part of the running edit even if the request is then refused.
    campo("PRIORIDADE_SOLICITACAO").setValue(dialogo.prioridade());
    const QString observacao = dialogo.edtObservacao->toPlainText();
    // From here on the dialog's property counts, and not the one of the button that was clicked.
    const QVariant propriedade = dialogo.propriedade();
    const QString car = carDaPropriedade(propriedade);
    exige(car);
    const int linha = ultimaDa(propriedade);
    // Refused before the service is called, so a property with a pending request doesn't get a
    // second one. A property without earlier requests gives -1 and skips the test.
    if (linha >= 0 && SolicitacaoPendente(q.valueAt(linha, QStringLiteral("ID_MONITORAMENTO")),
                                          q.valueAt(linha, QStringLiteral("SITUACAO_SOLICITACAO")),
                                          q.valueAt(linha, QStringLiteral("ID_SOLICITACAO")))) {
        ui::warning(u("Operação não permitida! Já existe uma Solicitação Pendente"));
        return;
    }
    ParametrosMonitoramento p;
    p.car = car;
    p.unidade_origem = unidade;
    p.id_ordem_compra_gado = numero;
    p.prioridade = QString::number(dialogo.prioridade());
    p.observacao = observacao;
    p.id_propriedade_rural = propriedade.toString();
    const TMonitoramento r = obterMonitoramento(p);
    // A blank status or the request number 0 means that no request was registered, and no row is
    // stored. Status "0" with number "15" is stored, since 0 is the valid status "Em Aberto".
    if (r.status_solicitacao.trimmed().isEmpty() || r.idSolicitacao.trimmed() == QLatin1String("0"))
        return;
    db::Params w;
    w.set(QStringLiteral("ID_ORDEM_COMPRA_GADO"), valor("Número Ordem Compra"), db::FieldType::Integer);
    w.set(QStringLiteral("ID_PROPRIEDADE_RURAL"), propriedade, db::FieldType::Integer);
    w.set(QStringLiteral("ID_SOLICITACAO"), r.idSolicitacao, db::FieldType::String);
    w.set(QStringLiteral("SITUACAO_SOLICITACAO"), r.status_solicitacao.toInt(), db::FieldType::Integer);
    w.set(QStringLiteral("DATA_SOLICITACAO"), DataServidor(), db::FieldType::DateTime);
    w.set(QStringLiteral("USUARIO_SOLICITACAO"), UsuarioAtual(), db::FieldType::String);
    w.set(QStringLiteral("MENSAGEM"), r.smessage, db::FieldType::String);
    QString colunas = QStringLiteral("ID_ORDEM_COMPRA_MONITORAMENTO, ID_ORDEM_COMPRA_GADO, ID_PROPRIEDADE_RURAL, ID_SOLICITACAO,"
                                     " SITUACAO_SOLICITACAO, DATA_SOLICITACAO, USUARIO_SOLICITACAO, MENSAGEM");
    // The key comes from a sequence, and the list sorts by it, so the new row lands on top after
    // the reload.
    QString valores = QStringLiteral("TRELM_PEC.SQ_ORDEM_COMPRA_MONITORAMENTO.NEXTVAL, :ID_ORDEM_COMPRA_GADO, :ID_PROPRIEDADE_RURAL,"
                                     " :ID_SOLICITACAO, :SITUACAO_SOLICITACAO, :DATA_SOLICITACAO, :USUARIO_SOLICITACAO, :MENSAGEM");
    // Columns and values are matched by position, so both texts must grow in step, one name and
    // one bind per turn.
    for (const QString& c : ColunasResultadoMonitoramento()) {
        w.set(c, r.resultado.value(c));
        colunas += QStringLiteral(", ") + c;
        valores += QStringLiteral(", :") + c;
    }
    Database1().execute(QStringLiteral("INSERT INTO TRELM_PEC.ORDEM_COMPRA_MONITORAMENTO (") + colunas +
                            QStringLiteral(") VALUES (") + valores + QLatin1Char(')'),
                        w, QStringLiteral("Q_OrdemCompraMonitoramento"));
}

// Asks the service about the current request, stores its answer, and copies the monitoring number
// into the order when there is one. Unlike SolicitarMonitoramento, it works on the selected row
// and doesn't create requests.
void TF_OrdemCompraDetalhe::ConsultarMonitoramento()
{
    dataset::Query& q = *Q_OrdemCompraMonitoramento;
    // Kept because the reload moves the cursor. An invalid value stands for "no current request".
    const QVariant atual = q.isActive() && !q.isEmpty() ? q.fieldByName(QStringLiteral("ID")).value() : QVariant();
    // Reloads on each way out, as in SolicitarMonitoramento, and then puts the cursor back on the
    // consulted request. The search has to follow the reload, or it would be undone by it.
    struct Sempre {
        TF_OrdemCompraDetalhe& e;
        QVariant atual;
        ~Sempre()
        {
            try {
                e.reabreSolicitacoes();
                e.AtualizaBotoesMonitoramento();
                if (atual.isValid())
                    e.Q_OrdemCompraMonitoramento->locate(QStringLiteral("ID"), atual);
            } catch (...) {
            }
        }
    } sempre{*this, atual};
    if (!atual.isValid())
        return;
    const QString solicitacao = q.fieldByName(QStringLiteral("ID_SOLICITACAO")).asString();
    // Remembered to choose, further down, which of the order's two number fields gets the answer.
    const bool principal = q.fieldByName(QStringLiteral("PROPRIEDADE_PRINCIPAL")).asInteger() == 1;
    // Without a request number there is nothing to ask the service for, so the method goes
    // straight on to the stored number.
    if (!solicitacao.trimmed().isEmpty()) {
        ParametrosMonitoramento p;
        p.car = valor("NUMERO_CAR").toString();
        p.unidade_origem = QString::number(parametroCompra("NICEPLANET_CODIGO_UNIDADE"));
        p.id_ordem_compra_gado = valor("Número Ordem Compra").toString();
        p.idSolicitacao = solicitacao;
        p.prioridade = valor("PRIORIDADE_SOLICITACAO").toString();
        p.observacao = QStringLiteral(" ");
        p.id_propriedade_rural = QStringLiteral("0");
        const TMonitoramento r = obterMonitoramento(p);
        if (!r.idSolicitacao.trimmed().isEmpty()) {
            db::Params w;
            w.set(QStringLiteral("ID"), atual, db::FieldType::Integer);
            w.set(QStringLiteral("SITUACAO_SOLICITACAO"), r.status_solicitacao.toInt(), db::FieldType::Integer);
            w.set(QStringLiteral("MENSAGEM"), r.smessage, db::FieldType::String);
            // Status and message are updated for each usable answer; the conclusion date, number
            // and result status join them when the status is 2. The other result columns aren't
            // touched here.
            QString sets = QStringLiteral("SITUACAO_SOLICITACAO = :SITUACAO_SOLICITACAO, MENSAGEM = :MENSAGEM");
            if (r.status_solicitacao.trimmed() == QLatin1String("2")) {
                w.set(QStringLiteral("DATA_CONCLUSAO"), r.data_conclusao, db::FieldType::DateTime);
                w.set(QStringLiteral("ID_MONITORAMENTO"), r.monitoramento, db::FieldType::String);
                w.set(QStringLiteral("SITUACAO_MONITORAMENTO"), r.status_monitoramento.toInt(), db::FieldType::Integer);
                sets += QStringLiteral(", DATA_CONCLUSAO = :DATA_CONCLUSAO, ID_MONITORAMENTO = :ID_MONITORAMENTO,"
                                       " SITUACAO_MONITORAMENTO = :SITUACAO_MONITORAMENTO");
            }
            Database1().execute(QStringLiteral("UPDATE TRELM_PEC.ORDEM_COMPRA_MONITORAMENTO SET ") + sets +
                                    QStringLiteral(" WHERE ID_ORDEM_COMPRA_MONITORAMENTO = :ID"),
                                w, QStringLiteral("Q_OrdemCompraMonitoramento"));
        }
    }
    db::Params p;
    p.set(QStringLiteral("ID_ORDEM_COMPRA_GADO"), valor("Número Ordem Compra"), db::FieldType::Integer);
    p.set(QStringLiteral("ID_SOLICITACAO"), solicitacao, db::FieldType::String);
    // The number is read back from the table and not from the answer, so one stored by an earlier
    // refresh also reaches the order when the service returns nothing this time. MAX yields one
    // row even without a match, holding null, which the blank test below catches.
    const db::Result r = Database1().execute(
        QStringLiteral("SELECT MAX(ID_MONITORAMENTO) FROM TRELM_PEC.ORDEM_COMPRA_MONITORAMENTO"
                       " WHERE ID_ORDEM_COMPRA_GADO = :ID_ORDEM_COMPRA_GADO AND ID_SOLICITACAO = :ID_SOLICITACAO"),
        p, QStringLiteral("Q_MaxMonitoramento"));
    const QVariant monitoramento = r.rowCount() ? r.value(0, 0) : QVariant();
    if (monitoramento.toString().trimmed().isEmpty())
        return;
    // Saves the user's own pending changes first, so that the second save carries just the
    // monitoring number. After it the order is back in edit.
    colocaEmEdicao();
    Grava();
    ordem().edit();
    // A row that belongs to both properties counts as the main one, and its number goes into the
    // first field.
    campo(principal ? "NUMERO_MONITORAMENTO_TAC" : "NUMERO_MONIT_TAC_RECEB").setValue(monitoramento);
    Grava();
    ordem().edit();
}

// The text comes from a stored service answer, so LinkResultadoAbrivel has to accept it before it
// is handed to the desktop. A refused text leads to a warning and nothing is opened.
void TF_OrdemCompraDetalhe::AbreLinkResultado(const QString& link)
{
    if (!LinkResultadoAbrivel(link)) {
        ui::warning(u("O arquivo de retorno não é um endereço da web e não será aberto."));
        return;
    }
    // Spaces around the address are removed before the QUrl is built. abreEndereco is assigned in
    // montaMonitoramento, which must have run.
    abreEndereco(QUrl(link.trimmed()));
}

} // namespace trelm
