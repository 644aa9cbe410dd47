#include "bank_slips/U_MensagemNossoNumero.h"

#include "framework/trelm/Database1.h"
#include "platform/format/Format.h"
#include "platform/ui/Dialogs.h"

#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

namespace trelm {

TF_MensagemNossoNumero::TF_MensagemNossoNumero(QWidget* parent)
    : TF_Single_Form5(parent)
{
    setObjectName(QStringLiteral("F_MensagemNossoNumero"));
    setWindowTitle(QStringLiteral("Limite da Faixa de Nosso Número atingido ..."));
    resize(469, 225);
    B_Sair->setText(QStringLiteral("&Ok"));

    lblMensagem = new QLabel(Corpo);
    lblMensagem->setObjectName(QStringLiteral("lblMensagem"));
    lblMensagem->setAlignment(Qt::AlignCenter);
    lblMensagem->setWordWrap(true);
    lblMensagem->setMinimumSize(455, 123);
    QFont negrito = lblMensagem->font();
    negrito.setBold(true);
    lblMensagem->setFont(negrito);
    lblMensagem->setStyleSheet(QStringLiteral("color: red;"));

    Label1 = new QLabel(Corpo);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setAlignment(Qt::AlignCenter);
    Label1->setWordWrap(true);
    Label1->setText(QStringLiteral("Observação: Caso não deseje visualizar esta mensagem até que se atualize \n"
                                   "a Faixa de números válidos, acesse o cadastro de Contas Correntes \n"
                                   "e desmarque a opção de \"Exibir aviso de término da faixa\"."));

    auto* layout = new QVBoxLayout(Corpo);
    layout->setContentsMargins(7, 4, 7, 4);
    layout->addWidget(lblMensagem, 1);
    layout->addWidget(Label1);
}

namespace bank_slips {

namespace {
// The account of the running check, for the warning window.
QVariant contaEmVerificacao;
} // namespace

QString SqlFaixaNossoNumero()
{
    return QStringLiteral(
        "SELECT /*PRG# 4405*/ NVL(B.TIPO_NUMERACAO_BOLETO, 'B') TIPO_NUMERACAO_BOLETO, "
        "       DECODE(NVL(B.TIPO_NUMERACAO_BOLETO, 'B'), 'B', NVL(B.NUMERO_BOLETO, 0), 'C', NVL(C.NUMERO_BOLETO, 0), NULL) NUMERO_BOLETO, "
        "       B.NOME NOME_BANCO, "
        "       C.NUMERO_CONTA || '-' || C.DIGITO || '(' || C.NOME || ')' NOME_CONTA, "
        "       C.NOSSO_NUMERO_INI, C.NOSSO_NUMERO_FIM, C.FLAG_MENSAGEM, C.QUANTIDADE_RESTA_MSG "
        "  FROM TRELM_FIN.BANCO B, TRELM_FIN.AGENCIA A, TRELM_FIN.CONTA_CORRENTE C "
        " WHERE B.CODIGO_BANCO = A.CODIGO_BANCO "
        "   AND A.SEQUENCIAL_AGENCIA = C.SEQUENCIAL_AGENCIA "
        "   AND B.CODIGO_BANCO = :CODIGO_BANCO "
        "   AND C.SEQUENCIAL_CONTA_CORRENTE = :SEQ_NUMERO_CONTA");
}

AvisoFaixaNossoNumero AvaliaFaixaNossoNumero(const LinhaBoleto& faixa)
{
    AvisoFaixaNossoNumero aviso;
    if (faixa.vazia() || faixa.nulo(QStringLiteral("NOSSO_NUMERO_FIM")))
        return aviso;
    const double ultimo = faixa.numero(QStringLiteral("NUMERO_BOLETO"));
    const double fim = faixa.numero(QStringLiteral("NOSSO_NUMERO_FIM"));
    const double proximo = ultimo + 1;
    const bool porBanco = faixa.texto(QStringLiteral("TIPO_NUMERACAO_BOLETO")) == QLatin1String("B");
    const QString conta = QStringLiteral("da conta corrente ") + faixa.texto(QStringLiteral("NOME_CONTA"));
    const auto mensagem = [&](const QString& inicio, const QString& situacao) {
        const QChar cr(13);
        return inicio + situacao + cr + QStringLiteral("Nosso-Número: ") + cr + QStringLiteral(" Atual  -> ") +
               format::floatToStr(proximo) + cr + QStringLiteral(" Limite -> ") + faixa.texto(QStringLiteral("NOSSO_NUMERO_FIM")) +
               cr + cr + QStringLiteral("Entre em contato com o Banco ") + faixa.texto(QStringLiteral("NOME_BANCO")) +
               QStringLiteral(", para obter uma nova faixa.");
    };
    if (proximo >= fim) {
        aviso.resultado = proximo > fim;
        aviso.mensagem = mensagem(QStringLiteral("A faixa de nosso-número "),
                                  porBanco ? QStringLiteral("acabou!") : conta + QStringLiteral(" acabou!"));
    } else if (ultimo + faixa.numero(QStringLiteral("QUANTIDADE_RESTA_MSG")) >= fim &&
               faixa.numero(QStringLiteral("FLAG_MENSAGEM")) == 1) {
        aviso.mensagem = mensagem(QStringLiteral("A faixa de nosso-número atual "),
                                  porBanco ? QStringLiteral("está acabando!!") : conta + QStringLiteral(" está acabando!!"));
    }
    return aviso;
}

bool VerificaFaixaNossoNumero(const QVariant& codigoBanco, const QVariant& seqNumeroConta)
{
    bool resultado = false;
    try {
        const db::Result faixa = Database1().execute(SqlFaixaNossoNumero(),
                                                     db::Params()
                                                         .set(QStringLiteral("CODIGO_BANCO"), codigoBanco, db::FieldType::Float)
                                                         .set(QStringLiteral("SEQ_NUMERO_CONTA"), seqNumeroConta, db::FieldType::Float),
                                                     QStringLiteral("VerificaFaixaNossoNumero"));
        const AvisoFaixaNossoNumero aviso = AvaliaFaixaNossoNumero(LinhaBoleto::daConsulta(faixa));
        resultado = aviso.resultado;
        if (!aviso.mensagem.isEmpty()) {
            contaEmVerificacao = seqNumeroConta;
            MostraMensagemNossoNumero(aviso.mensagem);
        }
    } catch (const std::exception&) {
        // the check only warns: a failure of its own never stops the slip
    }
    contaEmVerificacao = QVariant();
    return resultado;
}

void MostraMensagemNossoNumero(const QString& mensagem)
{
    TF_MensagemNossoNumero janela;
    // The message breaks its lines with CR, which a label draws as a blank: each becomes a line
    // break, so the figures stand one under the other.
    janela.lblMensagem->setText(QString(mensagem).replace(QChar(13), QChar(10)));
    janela.SeqNumeroConta = contaEmVerificacao;
    ui::showModal(janela);
}

void DecodeVariant(const QVariant& valor, const QVariant& comparado, const QVariant& seIgual, QVariant& resultado,
                   const QVariant& seDiferente)
{
    resultado = valor == comparado ? seIgual : seDiferente;
}

} // namespace bank_slips
} // namespace trelm
