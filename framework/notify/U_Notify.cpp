/*
 * Runs the e-mail composer, from a caller's recipient list to rows in the send queue.
 * gerenciarNotificacoes sets the process, loads the senders and fills the recipient grid, so it
 * has to run before sending. The grid's rows live in qryDestinatario, where ticks and addresses
 * are edited, while attachments are gathered in listaAnexos. Sending turns the ticked rows into
 * listaNotificacoes, checks them, stores new addresses for the entities and hands the list to
 * notificar. The entities are reached through a pointer to the caller's list, which must still
 * exist when the user sends.
 */
#include "framework/notify/U_Notify.h"

#include "framework/picklists/PesquisaBase.h"
#include "framework/picklists/Pesquisas.h"
#include "framework/picklists/U_PesquisaGlobal2.h"
#include "framework/trelm/U_TRELM.h"
#include "platform/ui/Abort.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExceptionGuard.h"

#include <QComboBox>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTableView>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace trelm {

namespace {

// The tick column holds 1 or 0. The name has to match the alias in the SQL of qryDestinatario, as
// the grid column and the field lookups use it too.
const QString kSelecionado = QStringLiteral("SELECIONADO");
const QString kEmail = QStringLiteral("EMAIL");

// The button belongs to `dono`, which frees it. Without a hint of its own it shows its text as the
// tooltip.
QToolButton* novoBotao(QWidget* dono, const char* nome, const QString& texto, const QString& dica = {})
{
    auto* b = new QToolButton(dono);
    b->setObjectName(QString::fromLatin1(nome));
    b->setText(texto);
    b->setToolTip(dica.isEmpty() ? texto : dica);
    return b;
}

// The addresses of a recipient text: cut at each ";", trimmed, empty ones left out.
QStringList enderecos(QString texto)
{
    texto = texto.trimmed() + QLatin1Char(';');
    texto.remove(QStringLiteral("\r\n"));
    QStringList r;
    for (const QString& e : texto.split(QLatin1Char(';')))
        if (!e.trimmed().isEmpty())
            r << e.trimmed();
    return r;
}

} // namespace

// Sets up the queries, the widgets and their wiring, but opens no query: that waits for
// gerenciarNotificacoes, which knows the process and the recipients.
TF_Notify::TF_Notify(QWidget* parent) : TF_Single_Form5(parent)
{
    setObjectName(QStringLiteral("F_Notify"));
    setWindowTitle(QStringLiteral("Notificação"));
    F_PesquisaGlobal2();

    qryDestinatario.setObjectName(QStringLiteral("qryDestinatario"));
    qryDestinatario.setSession(&Database1());
    // The condition 1 = 2 returns no row, so the query supplies just the column layout and the
    // rows are appended by alimentarGridDestinatario. EMAIL is cast to 4000 characters because one
    // row can collect several addresses joined by ";".
    qryDestinatario.setSql(QStringLiteral(
        "SELECT 0 SELECIONADO, E.ID_ENTIDADE, E.CODIGO_ENTIDADE CODIGO_CLIENTE, E.NOME RAZAO_SOCIAL,\n"
        "       CAST(E.E_MAIL AS VARCHAR(4000)) EMAIL\n"
        "  FROM TRELM_VEN.ENTIDADE E\n"
        " WHERE 1 = 2"));
    // The rows are a working list for the window. SELECIONADO is a computed column and EMAIL a
    // joined text, so posted rows are kept in the dataset instead of going to the ENTIDADE table.
    qryDestinatario.setCachedUpdates(true);
    qryRemetente.setObjectName(QStringLiteral("qryRemetente"));
    qryRemetente.setSession(&Database1());
    // ORDEM puts the default sender of the process ahead of the current user's own addresses. The
    // order matters because gerenciarNotificacoes preselects the first entry.
    qryRemetente.setSql(QStringLiteral(
        "SELECT REMETENTE_DEFAULT FROM (\n"
        "  SELECT 1 ORDEM, P.REMETENTE_DEFAULT\n"
        "    FROM TRELM.PROCESSO_NOTIFICACAO P\n"
        "   WHERE P.ID_PROCESSO_NOTIFICACAO = :ID_PROCESSO\n"
        "  UNION ALL\n"
        "  SELECT 2 ORDEM, EM.EMAIL\n"
        "    FROM TRELM_VEN.ENTIDADE_EMAIL EM\n"
        "    JOIN TRELM_RH.FUNCIONARIO F ON F.ID_ENTIDADE = EM.ID_ENTIDADE\n"
        "   WHERE TRIM(F.USERNAME) = TRIM(:USUARIO)) R\n"
        " ORDER BY ORDEM"));

    auto* layout = new QVBoxLayout(Corpo);
    btnEnviar = NovoBotao(ToolBar1, QStringLiteral("btnEnviar"), QStringLiteral("&Enviar"),
                          QStringLiteral("Enviar Notificação"), [this] { btnEnviarClick(); });
    // Moves the send button to the front of the toolbar, which needs a box layout; with another
    // kind of layout it stays where NovoBotao put it.
    if (auto* barra = qobject_cast<QBoxLayout*>(ToolBar1->layout()))
        barra->insertWidget(0, btnEnviar);

    auto* remetente = new QHBoxLayout;
    remetente->addWidget(new QLabel(QStringLiteral("Remetente"), Corpo));
    cmbRemetente = new QComboBox(Corpo);
    cmbRemetente->setObjectName(QStringLiteral("cmbRemetente"));
    remetente->addWidget(cmbRemetente, 1);
    layout->addLayout(remetente);

    auto* grade = new QHBoxLayout;
    ModeloDestinatario = new ui::GridModel(&qryDestinatario, this);
    ModeloDestinatario->addColumn(ColunaMarcacao(kSelecionado));
    ModeloDestinatario->addColumn(QStringLiteral("CODIGO_CLIENTE"), QStringLiteral("Código"), true);
    ModeloDestinatario->addColumn(QStringLiteral("RAZAO_SOCIAL"), QStringLiteral("Razão Social"), true);
    ModeloDestinatario->addColumn(kEmail, QStringLiteral("e-mail"));
    gridDestinatario = new ui::DataGrid(ModeloDestinatario, Corpo);
    gridDestinatario->setObjectName(QStringLiteral("gridDestinatario"));
    // A tick is posted at once (after the grid's own change has ended).
    connect(&qryDestinatario, &dataset::Query::fieldChanged, this, [this](int campo) {
        // Changes to other columns, such as a typed address, stay pending here; the handlers that
        // need them call checkBrowseMode first.
        if (campo != qryDestinatario.fieldByName(kSelecionado).index())
            return;
        // By the time this queued call runs, the row may already be posted, as happens in
        // MarcaDestinatarios, which posts by itself; the state test then makes it do nothing. The
        // guard is needed because the call comes straight from the event loop, where no caller
        // could handle an exception.
        QMetaObject::invokeMethod(this, [this] {
            ui::guard([this] {
                if (qryDestinatario.state() != dataset::State::Browse)
                    qryDestinatario.post();
            });
        }, Qt::QueuedConnection);
    });
    grade->addWidget(gridDestinatario, 1);
    auto* lado = new QVBoxLayout;
    btnEmailDestinatario = novoBotao(Corpo, "btnEmailDestinatario", QStringLiteral("..."));
    b_SelecionarTodos = novoBotao(Corpo, "b_SelecionarTodos", QStringLiteral("Selecionar Todos"));
    b_DesmarcarTodos = novoBotao(Corpo, "b_DesmarcarTodos", QStringLiteral("Desmarcar Todos"));
    b_InverterSelecao = novoBotao(Corpo, "b_InverterSelecao", QStringLiteral("Inverter Seleção"));
    for (QToolButton* b : {btnEmailDestinatario, b_SelecionarTodos, b_DesmarcarTodos, b_InverterSelecao})
        lado->addWidget(b);
    lado->addStretch();
    grade->addLayout(lado);
    layout->addLayout(grade, 1);

    auto* assunto = new QHBoxLayout;
    assunto->addWidget(new QLabel(QStringLiteral("Assunto"), Corpo));
    edtAssunto = new QLineEdit(Corpo);
    edtAssunto->setObjectName(QStringLiteral("edtAssunto"));
    btnLocalizarAssunto = novoBotao(Corpo, "btnLocalizarAssunto", QStringLiteral("..."), QStringLiteral("Selecionar o Assunto"));
    assunto->addWidget(edtAssunto, 1);
    assunto->addWidget(btnLocalizarAssunto);
    layout->addLayout(assunto);
    layout->addWidget(new QLabel(QStringLiteral("Mensagem"), Corpo));
    meMensagens = new QPlainTextEdit(Corpo);
    meMensagens->setObjectName(QStringLiteral("meMensagens"));
    layout->addWidget(meMensagens);

    pnlAnexo = new QWidget(Corpo);
    pnlAnexo->setObjectName(QStringLiteral("pnlAnexo"));
    auto* anexo = new QVBoxLayout(pnlAnexo);
    auto* botoesAnexo = new QHBoxLayout;
    botoesAnexo->addWidget(new QLabel(QStringLiteral("Anexo"), pnlAnexo));
    btnAnexarArquivo = novoBotao(pnlAnexo, "btnAnexarArquivo", QStringLiteral("Anexar Arquivo"));
    btnRemoverAnexo = novoBotao(pnlAnexo, "btnRemoverAnexo", QStringLiteral("Remover Anexo"));
    botoesAnexo->addWidget(btnAnexarArquivo);
    botoesAnexo->addWidget(btnRemoverAnexo);
    botoesAnexo->addStretch();
    anexo->addLayout(botoesAnexo);
    lvAnexos = new QTreeWidget(pnlAnexo);
    lvAnexos->setObjectName(QStringLiteral("lvAnexos"));
    lvAnexos->setRootIsDecorated(false);
    lvAnexos->setHeaderLabels({QStringLiteral("Arquivo"), QStringLiteral("Tamanho")});
    anexo->addWidget(lvAnexos);
    // Hidden until gerenciarNotificacoes decides whether this caller wants attachments.
    pnlAnexo->setVisible(false);
    layout->addWidget(pnlAnexo);

    ui::connectGuarded(btnEmailDestinatario, &QToolButton::clicked, this, [this] { btnEmailDestinatarioClick(); });
    ui::connectGuarded(btnLocalizarAssunto, &QToolButton::clicked, this, [this] { btnLocalizarAssuntoClick(); });
    ui::connectGuarded(b_SelecionarTodos, &QToolButton::clicked, this, [this] { MarcaDestinatarios(1); });
    ui::connectGuarded(b_DesmarcarTodos, &QToolButton::clicked, this, [this] { MarcaDestinatarios(0); });
    ui::connectGuarded(b_InverterSelecao, &QToolButton::clicked, this, [this] { MarcaDestinatarios(-1); });
    ui::connectGuarded(btnAnexarArquivo, &QToolButton::clicked, this, [this] { btnAnexarArquivoClick(); });
    ui::connectGuarded(btnRemoverAnexo, &QToolButton::clicked, this, [this] { btnRemoverAnexoClick(); });
    // Finds the attachment by the name shown in the first column. The first match is enough, since
    // adicionarAnexo refuses a second file of the same name.
    ui::connectGuarded(lvAnexos, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem* item, int) {
        if (!item)
            return;
        for (const auto& a : listaAnexos)
            if (a->nomeArquivo.toString().compare(item->text(0), Qt::CaseInsensitive) == 0) {
                AbreArquivo(a->caminhoArquivo.toString().trimmed(), this);
                return;
            }
    });
    resize(720, 560);
}

TF_Notify::~TF_Notify() = default;

// An empty result is a case that callers handle in different ways: the grid is filled without
// addresses, the address search offers all kinds, and GravaEmailsEntidade stores under "PE".
QString TF_Notify::tipoEmailProcesso() const
{
    if (idProcesso == 1)
        return QStringLiteral("FI");
    if (idProcesso == 2)
        return QStringLiteral("CP");
    return {};
}

// Can be called again for another set of recipients: the previous rows and senders are dropped.
// Attachments already in listaAnexos are left as they are.
void TF_Notify::gerenciarNotificacoes(double idTipoProcesso, const QString& tabela, const TListaEntidades& ListaEntidade,
                                      double vCodigoEmpresa, bool vExibiListaAnexos)
{
    // Has to be set before the grid is filled, because alimentarGridDestinatario picks the
    // addresses by the kind that tipoEmailProcesso derives from it.
    idProcesso = idTipoProcesso;
    vTabela = tabela;
    codigoEmpresa = vCodigoEmpresa;
    pnlAnexo->setVisible(vExibiListaAnexos);
    // The message box takes the room of the attachment panel when that is hidden: 378 pixels high
    // instead of 248.
    meMensagens->setFixedHeight(vExibiListaAnexos ? 248 : 378);

    // Reopening brings back the empty result of the query, which clears the rows of an earlier
    // call.
    qryDestinatario.close();
    qryDestinatario.open();
    qryRemetente.close();
    qryRemetente.setParam(QStringLiteral("ID_PROCESSO"), idProcesso, db::FieldType::Float);
    qryRemetente.setParam(QStringLiteral("USUARIO"), UsuarioAtual().trimmed(), db::FieldType::String);
    qryRemetente.open();
    cmbRemetente->clear();
    for (int i = 0; i < qryRemetente.recordCount(); ++i)
        cmbRemetente->addItem(qryRemetente.valueAt(i, 0).toString());
    // With no sender found the index is -1 and the current text is empty, so validarListaDeEmail
    // stops the sending and asks for a sender.
    cmbRemetente->setCurrentIndex(cmbRemetente->count() > 0 ? 0 : -1);

    alimentarGridDestinatario(ListaEntidade);
    // Keeps the address of the caller's list, not a copy. A temporary list passed here would leave
    // the pointer dangling when alimentarListaNotificacoes looks up the entities.
    ListaEntidades = &ListaEntidade;
}

// Adds one ticked row per entity and joins into it the addresses of the process's kind. The outer
// join returns a row even for an entity without addresses, so it still appears and can be given
// one by hand; an id not found in ENTIDADE adds nothing.
void TF_Notify::alimentarGridDestinatario(const TListaEntidades& lista)
{
    const QString tipo = tipoEmailProcesso();
    qryDestinatario.disableControls();
    for (const auto& entidade : lista) {
        db::Params p;
        p.set(QStringLiteral("id_entidade"), entidade->idEntidade.toDouble(), db::FieldType::Float);
        const db::Result r = Database1().execute(
            QStringLiteral("SELECT E.CODIGO_ENTIDADE, E.NOME, EM.EMAIL, NVL(EM.TIPO_MAIL, 'PE') TIPO_MAIL\n"
                           "  FROM TRELM_VEN.ENTIDADE E\n"
                           "  LEFT JOIN TRELM_VEN.ENTIDADE_EMAIL EM ON EM.ID_ENTIDADE = E.ID_ENTIDADE\n"
                           " WHERE E.ID_ENTIDADE = :id_entidade\n"
                           " ORDER BY EM.ID_ENTIDADE_EMAIL"),
            p, QStringLiteral("qryEntidade"));
        for (int i = 0; i < r.rowCount(); ++i) {
            const bool doTipo = !tipo.isEmpty() && r.value(i, QStringLiteral("TIPO_MAIL")).toString() == tipo;
            const QString email = r.value(i, QStringLiteral("EMAIL")).toString();
            if (i == 0) {
                qryDestinatario.append();
                qryDestinatario.fieldByName(kSelecionado).setValue(1);
                qryDestinatario.fieldByName(QStringLiteral("CODIGO_CLIENTE")).setValue(r.value(i, QStringLiteral("CODIGO_ENTIDADE")));
                qryDestinatario.fieldByName(QStringLiteral("RAZAO_SOCIAL")).setValue(r.value(i, QStringLiteral("NOME")));
                qryDestinatario.fieldByName(QStringLiteral("ID_ENTIDADE")).setValue(entidade->idEntidade.toDouble());
                qryDestinatario.fieldByName(kEmail).setValue(doTipo ? email : QString());
                qryDestinatario.post();
            } else if (doTipo) {
                // Relies on the row appended for i == 0 still being the current one.
                acrescentaEmail(email);
            }
        }
    }
    qryDestinatario.enableControls();
    if (!qryDestinatario.isEmpty())
        qryDestinatario.first();
}

// Works on the current row of qryDestinatario, so the caller has to be positioned on the right
// recipient. The first address is stored alone and later ones follow after a ";". The row is
// posted at once.
void TF_Notify::acrescentaEmail(const QString& email)
{
    dataset::Field& campo = qryDestinatario.fieldByName(kEmail);
    const QString atual = campo.asString();
    qryDestinatario.edit();
    campo.setValue(atual.trimmed().isEmpty() ? email : atual + QLatin1Char(';') + email);
    qryDestinatario.post();
}

void TF_Notify::MarcaDestinatarios(int modo)
{
    if (!qryDestinatario.isActive() || qryDestinatario.isEmpty())
        return;
    // Ends a pending edit before the loop moves through the rows.
    qryDestinatario.checkBrowseMode();
    // The loop moves the current row, so the position is remembered and restored at the end.
    // Controls are disabled meanwhile to keep the grid from following each step.
    const int atual = qryDestinatario.recNo();
    qryDestinatario.disableControls();
    for (int i = 0; i < qryDestinatario.recordCount(); ++i) {
        qryDestinatario.setRecNo(i);
        const int marcado = qryDestinatario.fieldByName(kSelecionado).value().toInt();
        // Inverting (-1) turns 1 into 0 and 0 into 1; otherwise the mode itself is the new value.
        // Rows that already have it are not edited or posted.
        const int novo = modo < 0 ? (marcado == 0 ? 1 : 0) : modo;
        if (novo != marcado) {
            qryDestinatario.edit();
            qryDestinatario.fieldByName(kSelecionado).setValue(novo);
            qryDestinatario.post();
        }
    }
    qryDestinatario.setRecNo(atual);
    qryDestinatario.enableControls();
}

// Adds a stored address of the current recipient to its row. The search leaves out the kind of the
// process, since those addresses were already put in the grid when it was filled.
void TF_Notify::btnEmailDestinatarioClick()
{
    if (qryDestinatario.isEmpty())
        return;
    qryDestinatario.checkBrowseMode();
    const QString tipo = tipoEmailProcesso().isEmpty() ? QStringLiteral("TODOS") : tipoEmailProcesso();
    // The entity's code is a number read from the database; the kind is the window's own.
    const QString sql =
        QStringLiteral("SELECT EM.EMAIL \"Email\",\n"
                       "       CASE NVL(EM.TIPO_MAIL, 'PE') WHEN 'FI' THEN 'Financeiro' WHEN 'FA' THEN 'Faturamento'\n"
                       "            WHEN 'CO' THEN 'Comercial' WHEN 'EX' THEN 'Exportação' WHEN 'PE' THEN 'Pessoal'\n"
                       "            WHEN 'CP' THEN 'Compras' ELSE 'Transferencia de Arquivos' END \"Tipo de Email\"\n"
                       "  FROM TRELM_VEN.ENTIDADE_EMAIL EM\n"
                       "  JOIN TRELM_VEN.ENTIDADE E ON E.ID_ENTIDADE = EM.ID_ENTIDADE\n"
                       " WHERE E.CODIGO_ENTIDADE = %1\n"
                       "   AND NVL(EM.TIPO_MAIL, 'PE') <> '%2'")
            .arg(QString::number(qryDestinatario.fieldByName(QStringLiteral("CODIGO_CLIENTE")).asInteger()), tipo);
    const QVariant escolhido = F_PesquisaGlobal2().Open(sql, 1, 2, 3, pgWordSearch);
    // A null result means nothing was chosen, and the row stays unchanged.
    if (escolhido.isNull())
        return;
    acrescentaEmail(escolhido.toString());
}

void TF_Notify::btnLocalizarAssuntoClick()
{
    // The conversion to an integer matters for the SQL text: as a double, 1234567 would be written
    // "1.23457e+06", while the integer gives "1234567".
    const QString processo = QString::number(qlonglong(idProcesso));
    const QVariant escolhido = F_PesquisaGlobal2().Open(
        QStringLiteral("SELECT ID_AUTO_TEXTO \"Código\", ASSUNTO \"Assunto\", MENSAGEM \"Mensagem\"\n"
                       "  FROM TRELM.AUTO_TEXTO\n"
                       " WHERE ID_PROCESSO_NOTIFICACAO = ") + processo,
        1, 2, 3, pgWordSearch);
    if (escolhido.isNull())
        return;
    // The same process condition limits the two lookups below, which fetch the texts by the id
    // picked in the search.
    const TrechoSQL condicao = TrechoSQL::doPrograma(QStringLiteral("id_processo_notificacao = ") + processo);
    // The stored subject replaces what was typed, whereas the stored message is added as a new
    // paragraph after the existing text, so several texts can be combined.
    edtAssunto->setText(BuscaCampo("trelm.auto_texto", "assunto", "id_auto_texto", condicao, escolhido).toString());
    meMensagens->appendPlainText(BuscaCampo("trelm.auto_texto", "mensagem", "id_auto_texto", condicao, escolhido).toString());
}

// Reads the rows by index, without moving the current one. Pending edits should be ended before
// the call, as btnEnviarClick does.
bool TF_Notify::ExisteDestinatarioSelecionado()
{
    for (int i = 0; i < qryDestinatario.recordCount(); ++i)
        if (qryDestinatario.valueAt(i, kSelecionado).toInt() == 1)
            return true;
    return false;
}

// Builds one notification per ticked row, even when the row holds several addresses, and gives
// each the same subject, message and sender. Throws when a ticked entity is not in the caller's
// list; btnEnviarClick shows that as an error and leaves the window open.
void TF_Notify::alimentarListaNotificacoes()
{
    listaNotificacoes.clear();
    for (int i = 0; i < qryDestinatario.recordCount(); ++i) {
        if (qryDestinatario.valueAt(i, kSelecionado).toInt() != 1)
            continue;
        auto n = std::make_shared<TNotificacoes>();
        n->assunto = edtAssunto->text();
        n->mensagem = meMensagens->toPlainText();
        n->remetente = cmbRemetente->currentText();
        n->destinatario = qryDestinatario.valueAt(i, kEmail).toString();
        n->tabela = vTabela;
        n->chave = qryDestinatario.valueAt(i, QStringLiteral("ID_ENTIDADE"));
        n->nome = qryDestinatario.valueAt(i, QStringLiteral("RAZAO_SOCIAL"));
        n->idProcesso = idProcesso;
        n->codigoEmpresa = codigoEmpresa;
        // Copies the list but shares the TAnexo objects. Attachments meant for one entity are
        // included in every notification, with their idEntidade to tell them apart.
        n->ListaAnexos = listaAnexos;
        const QString chave = QString::number(n->chave.toLongLong());
        // A new notification starts with an empty entity of its own; dropping it lets null mean
        // "not found" below. The ids are compared both as text and as numbers, because a QVariant
        // can hold either form. If several entities match, the last one is taken.
        n->Entidade.reset();
        if (ListaEntidades)
            for (const auto& e : *ListaEntidades)
                if (e->idEntidade.toString() == chave || e->idEntidade.toDouble() == n->chave.toDouble())
                    n->Entidade = e;
        if (!n->Entidade)
            throw std::runtime_error(("Entidade " + chave + " não está na lista de entidades").toStdString());
        // Holds the last notification built. It is not reset when the list is cleared, so that
        // notification and its entity stay alive until another one is built or the window is
        // destroyed.
        notificacoes = n;
        listaNotificacoes.push_back(n);
    }
    if (!qryDestinatario.isEmpty())
        qryDestinatario.first();
}

// Stops at the first problem and shows a single warning for it, in the order message, sender,
// subject, address. An empty list passes, which is why btnEnviarClick checks for a ticked
// recipient beforehand.
bool TF_Notify::validarListaDeEmail()
{
    for (const auto& n : listaNotificacoes) {
        // Ends the warning with the entity's id and name, as in "15 - Nome!".
        const QString quem = QString::number(n->chave.toLongLong()) + QStringLiteral(" - ") + n->nome.toString() +
                             QLatin1Char('!');
        QString aviso;
        if (n->mensagem.toString().trimmed().isEmpty())
            aviso = QStringLiteral("É Necessário Informar uma Mensagem para a Entidade: ");
        else if (n->remetente.toString().trimmed().isEmpty())
            aviso = QStringLiteral("É Necessário Informar o Remetente para a Entidade: ");
        else if (n->assunto.toString().trimmed().isEmpty())
            aviso = QStringLiteral("É Necessário Informar o Assunto para a Entidade: ");
        else if (n->destinatario.toString().trimmed().isEmpty())
            aviso = QStringLiteral("É Necessário informar o Email para a Entidade: ");
        else
            for (const QString& email : n->destinatario.toString().split(QLatin1Char(';')))
                if (!EmailValido(email)) {
                    aviso = QStringLiteral("Email Inválido para a Entidade: ");
                    break;
                }
        if (!aviso.isEmpty()) {
            ui::warning(aviso + quem);
            return false;
        }
    }
    return true;
}

// Remembers the addresses used, under the kind of the process, so that the grid or the address
// search can offer them the next time.
void TF_Notify::GravaEmailsEntidade()
{
    const QString tipo = tipoEmailProcesso().isEmpty() ? QStringLiteral("PE") : tipoEmailProcesso();
    for (const auto& n : listaNotificacoes) {
        for (const QString& email : enderecos(n->destinatario.toString())) {
            db::Params p;
            p.set(QStringLiteral("id_entidade"), n->chave.toDouble(), db::FieldType::Float);
            p.set(QStringLiteral("tipo_mail"), tipo, db::FieldType::String);
            p.set(QStringLiteral("email"), email, db::FieldType::String);
            // Looks for the address under this entity and this kind, ignoring case. An address
            // stored under another kind does not count, so it is added again under this one.
            const db::Result existe = Database1().execute(
                QStringLiteral("SELECT 1 FROM TRELM_VEN.ENTIDADE_EMAIL\n"
                               " WHERE ID_ENTIDADE = :id_entidade AND TIPO_MAIL = :tipo_mail\n"
                               "   AND LOWER(EMAIL) = LOWER(:email)"),
                p, QStringLiteral("qryLocalizaEmailEntidade"));
            if (existe.rowCount() > 0)
                continue;
            try {
                // The COMMIT inside the block makes the address permanent at once, so it stays
                // stored even if queuing the e-mail fails afterwards. It also ends whatever
                // transaction is open on this session.
                Database1().execute(QStringLiteral(
                                        "BEGIN\n"
                                        "  INSERT INTO TRELM_VEN.ENTIDADE_EMAIL (ID_ENTIDADE_EMAIL, ID_ENTIDADE, TIPO_MAIL, EMAIL)\n"
                                        "  VALUES (TRELM_VEN.SQ_ENTIDADE_EMAIL.NEXTVAL, :id_entidade, :tipo_mail, LOWER(:email));\n"
                                        "  COMMIT;\n"
                                        "END;"),
                                    p, QStringLiteral("qryInserirEmailEntidade"));
            } catch (const std::exception&) {
                // An address that cannot be stored does not stop the sending.
            }
        }
    }
}

// Confirms, collects, checks, stores the addresses and queues, in that order. Cancelling, a
// missing tick, a failed check or an exception leaves the window open; once notificar has
// returned, the window closes.
void TF_Notify::btnEnviarClick()
{
    if (!ui::confirm(QStringLiteral("Deseja Enviar as Notificações?")))
        return;
    // Ends a pending edit, so that an address just typed in the grid is part of what is collected.
    qryDestinatario.checkBrowseMode();
    if (!ExisteDestinatarioSelecionado()) {
        ui::warning(QStringLiteral("ATENÇÃO! Não existe(m) destinatário(s) selecionado(s). Por favor verifique."));
        return;
    }
    bool gravou = false;
    try {
        alimentarListaNotificacoes();
        // A failed check leaves the window open with what was typed.
        if (!validarListaDeEmail()) {
            listaNotificacoes.clear();
            return;
        }
        // Comes after the check, so that an address refused by EmailValido is not stored for the
        // entity.
        GravaEmailsEntidade();
        gravou = notificar(listaNotificacoes);
    } catch (const platform::Abort&) {
        // An Abort is passed on without a message of its own, while the handler below shows the
        // error text. Both drop the list, which the next attempt builds anew.
        listaNotificacoes.clear();
        throw;
    } catch (const std::exception& e) {
        listaNotificacoes.clear();
        ui::warning(QStringLiteral("Erro: ") + QString::fromUtf8(e.what()));
        return;
    }
    // Rows already queued stay queued: the window closes either way, so that nothing is sent
    // twice; the failures were reported one by one.
    if (gravou)
        ui::messageBox(QStringLiteral("Notificações Geradas com Sucesso!"), QString(), ui::Icon::Warning, ui::Ok);
    listaNotificacoes.clear();
    accept();
}

// Names are compared without folder and regardless of case, so "x.pdf" from one folder blocks
// "X.PDF" from another, even for a different entity. Opening and removing attachments rely on
// this, as they search by name alone. The visible list is not updated here: btnAnexarArquivoClick
// or FormShow does that.
bool TF_Notify::adicionarAnexo(const TAnexo& anexo, double idEntidade)
{
    const QString nome = anexo.nomeArquivo.toString();
    for (const auto& a : listaAnexos)
        if (a->nomeArquivo.toString().compare(nome, Qt::CaseInsensitive) == 0) {
            ui::warning(QStringLiteral("ATENÇÃO: O Arquivo \" ") + nome +
                        QStringLiteral("\" já foi anexado. Por favor verifique."));
            return false;
        }
    auto copia = std::make_shared<TAnexo>(anexo);
    copia->idEntidade = idEntidade;
    listaAnexos.push_back(copia);
    return true;
}

void TF_Notify::mostraAnexo(const TAnexo& anexo)
{
    // Passing the tree as parent both adds the item and gives the tree ownership of it. The text
    // of column 0 is the key by which the attachment is found again.
    auto* item = new QTreeWidgetItem(lvAnexos);
    item->setText(0, anexo.nomeArquivo.toString());
    item->setText(1, anexo.tamanhoArquivo.toString());
}

void TF_Notify::btnAnexarArquivoClick()
{
    ui::FileRequest pedido;
    pedido.filter = QStringLiteral("*.*|*.*");
    const QString caminho = ui::dialogs().openFile(pedido);
    // An empty path means the dialog was cancelled; a typed name of a file that does not exist is
    // ignored as well.
    if (caminho.isEmpty() || !QFileInfo::exists(caminho))
        return;
    TAnexo anexo;
    anexo.nomeArquivo = QFileInfo(caminho).fileName();
    anexo.caminhoArquivo = caminho;
    anexo.tamanhoArquivo = getTamanhoArquivoFormatado(caminho);
    // The id 0 makes the file go to every recipient. A refused duplicate is not shown, which keeps
    // the visible list equal to listaAnexos.
    if (adicionarAnexo(anexo, 0))
        mostraAnexo(anexo);
}

void TF_Notify::btnRemoverAnexoClick()
{
    QTreeWidgetItem* item = lvAnexos->currentItem();
    // An item can be current without being selected, so both are required before anything is
    // removed.
    if (!item || !item->isSelected())
        return;
    const QString nome = item->text(0);
    std::erase_if(listaAnexos, [&](const std::shared_ptr<TAnexo>& a) {
        return a->nomeArquivo.toString().compare(nome, Qt::CaseInsensitive) == 0;
    });
    // Deleting the item also takes it out of the tree. Its name was copied earlier because the
    // erase above needs it.
    delete item;
}

void TF_Notify::FormShow()
{
    TF_Single_Form5::FormShow();
    // Rebuilds the visible list from listaAnexos, so that files added before the window was shown
    // appear; clearing first avoids double entries when it is shown again.
    lvAnexos->clear();
    for (const auto& a : listaAnexos)
        mostraAnexo(*a);
}

} // namespace trelm
