/*
 * Collects a number range and a reason, has the e-document manager void the range, and stores the
 * result in the history table. The first keystroke reserves the row's id; inutiliza then checks
 * the range, and enviaEGrava reads the company's settings, sends the request, validates the answer
 * and inserts the row, in that order, so a refused range is not recorded. Virtual methods supply
 * the company, the issuer and the document kind, letting the CT-e dialog reuse the same path.
 * Failures inside enviaEGrava travel as exceptions and become messages in inutiliza, which leaves
 * the typed values in place for another try.
 */
#include "edoc/U_Inutilizacao_eDoc.h"

#include "edoc/Inutilizacao.h"
#include "edoc/ManagerEdoc.h"
#include "framework/trelm/Database1.h"
#include "framework/trelm/U_TRELM.h"
#include "platform/dataset/Query.h"
#include "platform/db/Session.h"
#include "platform/db/TransactionScope.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/GridModel.h"

#include <QComboBox>
#include <QEvent>
#include <QFormLayout>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>

namespace trelm {

namespace {
// A company without manager parameters: its own message, not a failed voiding.
struct SemParametros : edoc::ErroManager {
    using edoc::ErroManager::ErroManager;
};
} // namespace

TF_Inutilizacao_eDoc::TF_Inutilizacao_eDoc(QWidget* parent)
    : TF_Single_Form5(parent)
{
    setObjectName(QStringLiteral("F_Inutilizacao_eDoc"));
    setWindowTitle(QStringLiteral("Inutilização"));
    B_Grava = NovoBotao(ToolBar1, QStringLiteral("B_Grava"), QStringLiteral("&Inutilizar"),
                        QStringLiteral("Inutiliza faixa de numeração"), [this] { B_GravaClick(); });
    auto* v = new QVBoxLayout(Corpo);
    auto* form = new QFormLayout;
    // Builds a labelled field that starts the row on textEdited. That signal comes from user input
    // and not from setText or clear, so emptying the fields by code does not use up a sequence
    // number.
    auto campo = [this, form](const QString& nome, const QString& titulo) {
        auto* e = new QLineEdit(Corpo);
        e->setObjectName(nome);
        form->addRow(titulo, e);
        connect(e, &QLineEdit::textEdited, this, [this] { iniciaLinha(); });
        return e;
    };
    edtSerie = campo(QStringLiteral("edtSerie"), QStringLiteral("Série"));
    edtFaixaInicial = campo(QStringLiteral("edtFaixaInicial"), QStringLiteral("Faixa Inicial"));
    edtFaixaFinal = campo(QStringLiteral("edtFaixaFinal"), QStringLiteral("Faixa Final"));
    edtMotivo = campo(QStringLiteral("edtMotivo"), QStringLiteral("Motivo"));
    edtMotivo->setMaxLength(60);
    cmbOperacao = new QComboBox(Corpo);
    cmbOperacao->setObjectName(QStringLiteral("cmbOperacao"));
    // The item's index doubles as the operation code stored in the row, so the order of these two
    // items matters: 0 is entry, 1 is exit.
    cmbOperacao->addItems({QStringLiteral("0 - Entrada"), QStringLiteral("1 - Saída")});
    cmbOperacao->setCurrentIndex(1);
    // The operation is chosen with the mouse only.
    cmbOperacao->installEventFilter(this);
    form->addRow(QStringLiteral("Operação"), cmbOperacao);
    v->addLayout(form);

    Q_Historico = new dataset::Query(&Database1(), this);
    Q_Historico->setObjectName(QStringLiteral("Q_Historico"));
    ModeloHistorico = new ui::GridModel(Q_Historico, this);
    for (const auto& [titulo, nome] : std::initializer_list<std::pair<const char*, const char*>>{
             {"Série", "SERIE"}, {"Faixa Inicial", "NUMERO_INICIAL"}, {"Faixa Final", "NUMERO_FINAL"},
             {"Motivo", "MOTIVO"}, {"Data", "DATA_CRIACAO"}, {"Protocolo", "NUMERO_PROTOCOLO"},
             {"Usuário", "USUARIO_CRIACAO"}, {"Operação", "OPERACAO"}})
        ModeloHistorico->addColumn(QString::fromUtf8(nome), QString::fromUtf8(titulo), true);
    GridHistorico = new ui::DataGrid(ModeloHistorico, Corpo);
    GridHistorico->setObjectName(QStringLiteral("GridHistorico"));
    v->addWidget(GridHistorico);
    resize(700, 480);
}

// Only stores the kind, without reloading the grid, so it has to be called before the form is
// shown for the history to match. Any nonzero value means NFS-e.
void TF_Inutilizacao_eDoc::setarTipoInutilizacao(double pnota_servico_eletronica) { nfse_ = pnota_servico_eletronica; }

bool TF_Inutilizacao_eDoc::eventFilter(QObject* objeto, QEvent* evento)
{
    // Both halves of a keystroke are swallowed; returning true keeps the event from reaching the
    // combo.
    if (objeto == cmbOperacao && (evento->type() == QEvent::KeyPress || evento->type() == QEvent::KeyRelease))
        return true;
    return TF_Single_Form5::eventFilter(objeto, evento);
}

QVariant TF_Inutilizacao_eDoc::empresa() const { return EmpresaAtual(); }

void TF_Inutilizacao_eDoc::FormShow()
{
    TF_Single_Form5::FormShow();
    // Both calls are virtual: in the CT-e dialog this loads the issuer's history instead of the
    // company's.
    atualizaGrid();
    novaLinha();
}

void TF_Inutilizacao_eDoc::atualizaGrid()
{
    Q_Historico->close();
    Q_Historico->setSql(edoc::SqlHistoricoNFe());
    Q_Historico->setParam(QStringLiteral("CODIGO_EMPRESA"), empresa(), db::FieldType::Float);
    // The flag is reduced to 1 or 0 here, whatever nonzero value nfse_ holds.
    Q_Historico->setParam(QStringLiteral("NFSE"), nfse_ != 0 ? 1 : 0, db::FieldType::Integer);
    Q_Historico->open();
}

void TF_Inutilizacao_eDoc::novaLinha()
{
    // Drops the reserved id, so the next row draws another one from the sequence.
    linhaIniciada_ = false;
    id_ = QVariant();
    for (QLineEdit* e : {edtSerie, edtFaixaInicial, edtFaixaFinal, edtMotivo})
        e->clear();
}

// Runs its body once per row: later keystrokes find the flag set and keep the same id. A row
// started and then abandoned leaves a gap in the sequence, which is harmless to the key's
// uniqueness.
void TF_Inutilizacao_eDoc::iniciaLinha()
{
    if (linhaIniciada_)
        return;
    linhaIniciada_ = true;
    id_ = ProximoSequencial(cte() ? "TRELM_FIS.SQ_CTE_INUTILIZACAO" : "TRELM_MAT.SQ_INUTILIZACAO_NFE");
    indicadorOperacao_ = cmbOperacao->currentIndex();
}

void TF_Inutilizacao_eDoc::B_GravaClick()
{
    if (!ui::confirm(QStringLiteral("Deseja realmente Inutilizar essa faixa de numeração?")))
        return;
    inutiliza();
}

// Runs the whole voiding without asking for confirmation, which B_GravaClick does beforehand. True
// means that the range was accepted and recorded.
bool TF_Inutilizacao_eDoc::inutiliza()
{
    edoc::FaixaInutilizacao f;
    f.serie = edtSerie->text();
    f.inicial = edtFaixaInicial->text();
    f.final = edtFaixaFinal->text();
    f.motivo = edtMotivo->text();
    f.cte = cte();
    f.temEmitente = temEmitente();
    // The check works on the typed text before anything is sent or reserved. A warning and an
    // error differ only in the kind of message; both stop the voiding.
    if (const auto falha = edoc::verificaFaixa(f)) {
        if (falha->aviso)
            ui::warning(falha->mensagem);
        else
            ui::error(falha->mensagem);
        return false;
    }
    // Fields filled by code have emitted no textEdited, so the row may still lack its id. After a
    // failed try this does nothing, and the retry uses the id already reserved.
    iniciaLinha();
    try {
        enviaEGrava();
    } catch (const SemParametros& e) {
        ui::error(e.texto());
        return false;
    } catch (const std::exception& e) {
        ui::error(QStringLiteral("Problemas ao inutilizar faixa de numeração!\r") + QString::fromStdString(e.what()));
        return false;
    }
    // Kept outside the try: by now the range is recorded, and an error while reloading the grid
    // must not be reported as a failed voiding.
    depoisDeGravar();
    return true;
}

// Each step depends on the one before: the settings give the year and CNPJ, the manager is
// configured with them, and the insert needs the protocol read from its answer. It leaves by
// exception on failure, so returning normally means the row was committed.
void TF_Inutilizacao_eDoc::enviaEGrava()
{
    db::Session& s = Database1();
    db::Params p;
    p.set(QStringLiteral("CODIGO_EMPRESA"), empresa(), db::FieldType::Float);
    // Null for NF-e and NFS-e, where entidadeCnpj() is not overridden; the issuing entity for
    // CT-e.
    p.set(QStringLiteral("ID_ENTIDADE"), entidadeCnpj(), db::FieldType::Float);
    const db::Result par = s.execute(edoc::SqlParametrosInutilizacao().join('\n'), p);
    if (!par.rowCount())
        throw SemParametros(QStringLiteral("Parâmetros não cadastrados para empresa %1! Por Favor verifique!")
                                    .arg(empresa().toString()));
    const QString ano = par.value(0, QStringLiteral("ANO")).toString();
    const QString cnpj = par.value(0, QStringLiteral("CNPJ")).toString();
    edoc::ManagerEdoc manager;
    // The voiding's answer is read without the manager's delimiter: a company need not have one.
    manager.configura(empresa(), cnpj.isEmpty() ? QVariant() : QVariant(cnpj), false);
    const edoc::ParametrosEdoc& pe = manager.parametros();
    QString resposta;
    if (cte()) {
        // Strips the punctuation from the CNPJ: "11.222.333/0001-00" becomes "11222333000100".
        QString digitos;
        for (const QChar c : cnpj)
            if (c.isDigit())
                digitos += c;
        const edoc::CamposForm linhas = {
            {QStringLiteral("Ano"), ano},
            {QStringLiteral("cnpj"), digitos},
            {QStringLiteral("Serie"), edtSerie->text().trimmed()},
            {QStringLiteral("CTIni"), edtFaixaInicial->text().trimmed()},
            {QStringLiteral("CTFin"), edtFaixaFinal->text().trimmed()},
            {QStringLiteral("Justificativa"), edtMotivo->text()},
        };
        // The CT-e request carries the same values twice: as separate form fields and as one text
        // of name=value lines in "arquivo", such as "Serie=1" and "CTIni=10" parted by CRLF. Both
        // come from linhas, so they cannot drift apart.
        QStringList texto;
        for (const auto& [nome, valor] : linhas)
            texto << nome + QLatin1Char('=') + valor;
        edoc::CamposForm campos = linhas;
        campos.append({QStringLiteral("arquivo"), texto.join(QStringLiteral("\r\n"))});
        resposta = manager.executa(edoc::req::inutiliza(QStringLiteral("cte"), campos));
    } else {
        // Group and CNPJ come from the manager's parameters, so configura has to run before this.
        const edoc::CamposForm campos = {
            {QStringLiteral("Grupo"), pe.grupo},
            {QStringLiteral("CNPJ"), pe.cnpj},
            {QStringLiteral("Ano"), ano},
            {QStringLiteral("Serie"), edtSerie->text().trimmed()},
            {QStringLiteral("NFIni"), edtFaixaInicial->text().trimmed()},
            {QStringLiteral("NFFin"), edtFaixaFinal->text().trimmed()},
            {QStringLiteral("Justificativa"), edtMotivo->text()},
        };
        resposta = manager.executa(edoc::req::inutiliza(nfse_ != 0 ? QStringLiteral("nfse") : QStringLiteral("nfe"), campos));
    }
    // Its result is not a value, so a refused answer can stop the method only by an exception; it
    // must run before the protocol is read and the row is written.
    edoc::validaRespostaInutilizacao(resposta);
    const edoc::RetornoInutilizacao r = edoc::lerRetornoInutilizacao(resposta, cte());
    setarProtocolo(r.protocolo);
    setarRetorno(r.texto);

    db::Params g;
    g.set(QStringLiteral("ID"), id_, db::FieldType::Float);
    g.set(QStringLiteral("SERIE"), edtSerie->text().trimmed(), db::FieldType::String);
    // The same trimmed text that was sent, now turned into a number: " 15 " goes out as "15" and
    // is stored as 15.
    g.set(QStringLiteral("NUMERO_INICIAL"), edtFaixaInicial->text().trimmed().toDouble(), db::FieldType::Float);
    g.set(QStringLiteral("NUMERO_FINAL"), edtFaixaFinal->text().trimmed().toDouble(), db::FieldType::Float);
    g.set(QStringLiteral("MOTIVO"), edtMotivo->text(), db::FieldType::String);
    g.set(QStringLiteral("NUMERO_PROTOCOLO"), protocolo_, db::FieldType::String);
    if (cte()) {
        // Without an own issuing carrier the range belongs to no company.
        g.set(QStringLiteral("CODIGO_EMPRESA"), temEmitentePadrao() ? empresa() : QVariant(), db::FieldType::Float);
        g.set(QStringLiteral("ID_ENTIDADE_EMIT"), entidadeCnpj(), db::FieldType::Float);
    } else {
        g.set(QStringLiteral("CODIGO_EMPRESA"), empresa(), db::FieldType::Float);
        g.set(QStringLiteral("INDICADOR_OPERACAO"), indicadorOperacao_, db::FieldType::Integer);
    }
    // Opened only after the answer is in, so this transaction is not held while the request runs.
    db::TransactionScope t(s);
    s.execute((cte() ? edoc::SqlGravaInutilizacaoCTe() : edoc::SqlGravaInutilizacaoNFe()).join('\n'), g);
    t.commit();
}

void TF_Inutilizacao_eDoc::depoisDeGravar()
{
    linhaIniciada_ = false;
    // Shows the text that enviaEGrava stored through setarRetorno, so it has to follow a completed
    // voiding.
    ui::information(retorno_);
    atualizaGrid();
    novaLinha();
}

} // namespace trelm
