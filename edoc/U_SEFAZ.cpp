/*
 * Looks up a company in the state taxpayer registry, either as a plain call or through a modal
 * dialog. In the dialog, Prosseguir runs ConsultaCNPJ, checks the returned postal code through
 * F_CEP and unfolds the address panel, and Confirmar settles which address stays in XMLCadastro.
 * Resultado, Documento and XMLCadastro are shared by both ways of use, and each query starts by
 * emptying the record, so a caller must take what it needs before asking again.
 */
#include "edoc/U_SEFAZ.h"

#include "edoc/U_CEP.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExceptionGuard.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace trelm {

TF_SEFAZ::TF_SEFAZ(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Consulta Cadastro"));
    auto* raiz = new QVBoxLayout(this);
    auto* topo = new QGridLayout;
    topo->addWidget(new QLabel(QStringLiteral("UF"), this), 0, 0);
    cmbUF = new QComboBox(this);
    cmbUF->setObjectName(QStringLiteral("cmbUF"));
    cmbUF->setEditable(false);
    cmbUF->addItems({"AC", "AL", "AM", "AP", "BA", "CE", "DF", "ES", "GO", "MA", "MG", "MS", "MT", "PA",
                     "PB", "PE", "PI", "PR", "RJ", "RN", "RO", "RR", "RS", "SC", "SE", "SP", "TO"});
    // No state is preselected: with index -1 Prosseguir passes an empty UF instead of silently
    // asking the first one, AC.
    cmbUF->setCurrentIndex(-1);
    topo->addWidget(cmbUF, 1, 0);
    LTipoDocumento = new QLabel(edoc::NomeDocumento(TipoDocumento), this);
    LTipoDocumento->setObjectName(QStringLiteral("LTipoDocumento"));
    topo->addWidget(LTipoDocumento, 0, 1);
    edDocumento = new QLineEdit(this);
    edDocumento->setObjectName(QStringLiteral("edDocumento"));
    edDocumento->setReadOnly(true);
    topo->addWidget(edDocumento, 1, 1);
    raiz->addLayout(topo);
    raiz->addWidget(new QLabel(QStringLiteral("Progresso da Consulta:"), this));
    LProgresso = new QLabel(
        QStringLiteral("Selecione a UF do cadastro que deseja consultar e clique em \"Prosseguir\"."), this);
    LProgresso->setObjectName(QStringLiteral("LProgresso"));
    raiz->addWidget(LProgresso);
    btnProsseguir = new QPushButton(QStringLiteral("&Prosseguir"), this);
    btnProsseguir->setObjectName(QStringLiteral("btnProsseguir"));
    raiz->addWidget(btnProsseguir);

    Panel1 = new QWidget(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    auto* painel = new QFormLayout(Panel1);
    L_nome = new QLabel(Panel1);
    L_nome->setObjectName(QStringLiteral("L_nome"));
    painel->addRow(QStringLiteral("Nome:"), L_nome);
    R_endereco1 = new QRadioButton(Panel1);
    R_endereco1->setObjectName(QStringLiteral("R_endereco1"));
    R_endereco1->setChecked(true);
    R_endereco2 = new QRadioButton(Panel1);
    R_endereco2->setObjectName(QStringLiteral("R_endereco2"));
    painel->addRow(QStringLiteral("Endereço:"), R_endereco1);
    painel->addRow(QString(), R_endereco2);
    L_cep = new QLabel(Panel1);
    L_cep->setObjectName(QStringLiteral("L_cep"));
    painel->addRow(QStringLiteral("Endereço referente ao CEP:"), L_cep);
    btnConfirmar = new QPushButton(QStringLiteral("C&onfirmar"), Panel1);
    btnConfirmar->setObjectName(QStringLiteral("btnConfirmar"));
    btnConfirmar->setEnabled(false);
    painel->addRow(btnConfirmar);
    raiz->addWidget(Panel1);
    // Measured while Panel1 still takes part in the layout; after hide() the hint would leave the
    // panel out and mostraPainel would subtract its height twice.
    alturaProjetada_ = sizeHint().height();
    Panel1->hide();

    F_CEP = new TF_CEP(this);
    ui::connectGuarded(btnProsseguir, &QPushButton::clicked, this, [this] { Prosseguir(); });
    ui::connectGuarded(btnConfirmar, &QPushButton::clicked, this, [this] { Confirmar(); });
}

void TF_SEFAZ::mostraPainel(bool mostra)
{
    Panel1->setVisible(mostra);
    // The folded height is the full one less the panel: with a full height of 400 and a panel hint
    // of 150 the window shrinks to 250.
    const int altura = mostra ? alturaProjetada_ : alturaProjetada_ - Panel1->sizeHint().height();
    resize(width(), altura);
}

int TF_SEFAZ::ConsultaNovoCNPJ(const QString& CNPJ, double codigoEmpresa)
{
    CodigoEmpresa = codigoEmpresa;
    Documento = CNPJ;
    TipoDocumento = edoc::TTipoDocumentoConsulta::tdCNPJ;
    LTipoDocumento->setText(edoc::NomeDocumento(TipoDocumento));
    edDocumento->setText(Documento);
    mostraPainel(false);
    // Set before the dialog opens, so closing it without any query returns -1.
    Resultado = -1;
    ui::showModal(*this);
    return Resultado;
}

void TF_SEFAZ::Prosseguir()
{
    // ConsultaCNPJ takes the number by reference and assigns the Documento member, so it gets a
    // local copy and not the member itself.
    const QString documento = Documento;
    Resultado = ConsultaCNPJ(CodigoEmpresa, documento, cmbUF->currentIndex() >= 0 ? cmbUF->currentText() : QString());
    if (Resultado == 0 || Resultado == 1) {
        progresso(QStringLiteral("Validando CEP..."));
        if (!XMLCadastro.CEP.isEmpty()) {
            const int cep = F_CEP->Consulta(XMLCadastro.CEP);
            // An unknown postal code does not stop the lookup: result 3 still unfolds the panel,
            // with only the registry's address on offer.
            if (cep == -1) {
                progresso(QStringLiteral("CEP não encontrado!"));
                R_endereco2->setEnabled(false);
                R_endereco2->setText(QStringLiteral("CEP não encontrado!"));
                Resultado = 3;
            } else if (cep == 0) {
                progresso(QStringLiteral("Escolha o endereço e clique em \"Confirmar\"."));
                const edoc::TDadosCEP& d = F_CEP->Dados;
                R_endereco2->setEnabled(true);
                R_endereco2->setText(d.Endereco + QLatin1Char(' ') + d.Bairro + QLatin1Char(' ') + d.Municipio
                                     + QLatin1Char('-') + d.UF);
                Resultado = 0;
            } else if (cep == 9) {
                progresso(QStringLiteral("Problema de comunicação com WebService CEP. Verifique sua conexão com a "
                                         "Internet e tente consultar novamente."));
                Resultado = 9;
            }
        }
    }
    // 0, 1 and 3 leave an address to confirm. 9 and -1 fall through to the question, where yes
    // keeps the dialog open for another state and no rejects it.
    if (Resultado == 0 || Resultado == 1 || Resultado == 3) {
        mostraPainel(true);
        btnConfirmar->setEnabled(true);
        return;
    }
    if (ui::confirm(QStringLiteral("Deseja efetuar nova consulta?")))
        cmbUF->setFocus();
    else
        reject();
}

void TF_SEFAZ::Confirmar()
{
    if (R_endereco2->isChecked()) {
        const edoc::TDadosCEP& d = F_CEP->Dados;
        XMLCadastro.Endereco = d.Endereco;
        XMLCadastro.Bairro = d.Bairro;
        XMLCadastro.Cidade = d.Municipio;
        XMLCadastro.UF = d.UF;
        // The number belongs to the registry's street; kept beside the postal code's street it
        // would form an address that neither source gave.
        XMLCadastro.Numero.clear();
    }
    accept();
}

void TF_SEFAZ::progresso(const QString& linha)
{
    LProgresso->setText(linha);
    // setText only schedules a paint; repaint draws at once, so the step is seen even while the
    // lookup keeps the event loop waiting.
    LProgresso->repaint();
}

void TF_SEFAZ::Inicializa(double codigoEmpresa)
{
    CodigoEmpresa = codigoEmpresa;
    // Emptied before each query, so a failed one cannot leave the previous taxpayer's data behind.
    XMLCadastro = edoc::TXMLCadastro{};
    Resultado = -1;
}

// Returns the outcome without storing it: Resultado stays at the -1 set by Inicializa until
// Prosseguir assigns it, so a direct caller has to use the return value.
int TF_SEFAZ::ConsultaCNPJ(double codigoEmpresa, const QString& CNPJ, const QString& UF)
{
    Inicializa(codigoEmpresa);
    TipoDocumento = edoc::TTipoDocumentoConsulta::tdCNPJ;
    Documento = CNPJ;
    const int resultado = edoc::ConsultaCNPJ(
        CNPJ, UF, XMLCadastro, [this](const QString& linha) { progresso(linha); }, timeoutMs);
    // On a negative result the labels keep their earlier text, while XMLCadastro has already been
    // emptied.
    if (resultado >= 0) {
        L_nome->setText(XMLCadastro.Nome);
        R_endereco1->setText(XMLCadastro.Endereco + QLatin1Char(' ') + XMLCadastro.Numero + QLatin1Char(' ')
                             + XMLCadastro.Bairro + QLatin1Char(' ') + XMLCadastro.Cidade + QLatin1Char('-')
                             + XMLCadastro.UF);
        L_cep->setText(XMLCadastro.CEP);
    }
    return resultado;
}

} // namespace trelm
