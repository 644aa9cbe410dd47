#pragma once

#include "bank_slips/Moeda.h"

#include <QDate>
#include <QImage>
#include <QObject>
#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

// The slip engine's data model: one Brazilian bank slip (TgbTitulo) with its payee, payer,
// guarantor and the payee's bank account; its barcode and typed line (TgbCobCodBar). What
// differs between banks lives in the bank modules (gbBancoModulo.h), found by bank code.
namespace trelm {

using bank_slips::Moeda;

enum TTipoInscricao { tiPessoaFisica, tiPessoaJuridica, tiOutro };
enum TAceiteDocumento { adSim, adNao };
enum TImprimeComprovanteEntrega { aSim, aNao };
enum TImprimeFichaRegistro { tSim, tNao };
enum TEmissaoBoleto { ebBancoEmite, ebClienteEmite, ebBancoReemite, ebBancoNaoReemite };

enum TEspecieDocumento {
    edAluguel, edApoliceSeguro, edCheque, edContrato, edContribuicaoConfederativa, edCosseguros,
    edDividaAtivaEstado, edDividaAtivaMunicipio, edDividaAtivaUniao, edDuplicataMercantil,
    edDuplicataMercantialIndicacao, edDuplicataRural, edDuplicataServico,
    edDuplicataServicoIndicacao, edFatura, edLetraCambio, edMensalidadeEscolar,
    edNotaCreditoComercial, edNotaCreditoExportacao, edNotaCreditoIndustrial,
    edNotaCreditoRural, edNotaDebito, edNotaPromissoria, edNotaPromissoriaRural, edNotaSeguro,
    edOutros, edParcelaConsorcio, edRecibo, edTriplicataMercantil, edTriplicataServico,
    edWarrant
};

enum TTipoOcorrencia {
    // Remittance commands.
    toRemessaRegistrar, toRemessaBaixar, toRemessaDebitarEmConta, toRemessaConcederAbatimento,
    toRemessaCancelarAbatimento, toRemessaConcederDesconto, toRemessaCancelarDesconto,
    toRemessaAlterarVencimento, toRemessaProtestar, toRemessaCancelarInstrucaoProtesto,
    toRemessaDispensarJuros, toRemessaAlterarNomeEnderecoSacado, toRemessaAlterarNumeroControle,
    toRemessaOutrasOcorrencias,
    // Return events.
    toRetornoRegistroConfirmado, toRetornoRegistroRecusado, toRetornoComandoRecusado,
    toRetornoLiquidado, toRetornoLiquidadoEmCartorio, toRetornoLiquidadoParcialmente,
    toRetornoLiquidadoSaldoRestante, toRetornoLiquidadoSemRegistro, toRetornoLiquidadoPorConta,
    toRetornoBaixaSolicitada, toRetornoBaixado, toRetornoBaixadoPorDevolucao,
    toRetornoBaixadoFrancoPagamento, toRetornoBaixaPorProtesto,
    toRetornoRecebimentoInstrucaoBaixar, toRetornoBaixaOuLiquidacaoEstornada,
    toRetornoTituloEmSer, toRetornoRecebimentoInstrucaoConcederAbatimento,
    toRetornoAbatimentoConcedido, toRetornoRecebimentoInstrucaoCancelarAbatimento,
    toRetornoAbatimentoCancelado, toRetornoRecebimentoInstrucaoConcederDesconto,
    toRetornoDescontoConcedido, toRetornoRecebimentoInstrucaoCancelarDesconto,
    toRetornoDescontoCancelado, toRetornoRecebimentoInstrucaoAlterarDados,
    toRetornoDadosAlterados, toRetornoRecebimentoInstrucaoAlterarVencimento,
    toRetornoVencimentoAlterado, toRetornoAlteracaoDadosNovaEntrada,
    toRetornoAlteracaoDadosBaixa, toRetornoRecebimentoInstrucaoProtestar, toRetornoProtestado,
    toRetornoRecebimentoInstrucaoSustarProtesto, toRetornoProtestoSustado,
    toRetornoInstrucaoProtestoRejeitadaSustadaOuPendente, toRetornoDebitoEmConta,
    toRetornoRecebimentoInstrucaoAlterarNomeSacado, toRetornoNomeSacadoAlterado,
    toRetornoRecebimentoInstrucaoAlterarEnderecoSacado, toRetornoEnderecoSacadoAlterado,
    toRetornoEncaminhadoACartorio, toRetornoRetiradoDeCartorio,
    toRetornoRecebimentoInstrucaoDispensarJuros, toRetornoJurosDispensados,
    toRetornoManutencaoTituloVencido, toRetornoRecebimentoInstrucaoAlterarTipoCobranca,
    toRetornoTipoCobrancaAlterado, toRetornoDespesasProtesto, toRetornoDespesasSustacaoProtesto,
    toRetornoDebitoCustasAntecipadas, toRetornoCustasCartorioDistribuidor, toRetornoCustasEdital,
    toRetornoProtestoOuSustacaoEstornado, toRetornoDebitoTarifas, toRetornoAcertoDepositaria,
    toRetornoOutrasOcorrencias
};

enum TLayoutArquivo { laCNAB240, laCNAB400, laOutro };
enum TTipoMovimento { tmRemessa, tmRetorno, tmRemessaTeste, tmRetornoTeste, tmOutro };

// A text that holds at most N characters: whatever is written into it is cut to its first N,
// so that every road into an address (the own fill, the COM component, a caller) gives a slip
// and a bank file the same bounded text. Reads as a QString.
template <qsizetype N>
class TTextoLimitado {
public:
    TTextoLimitado() = default;
    TTextoLimitado(const QString& texto) : texto_(texto.left(N)) {}
    TTextoLimitado& operator=(const QString& texto)
    {
        texto_ = texto.left(N);
        return *this;
    }

    const QString& texto() const { return texto_; }
    operator const QString&() const { return texto_; }
    bool isEmpty() const { return texto_.isEmpty(); }

    bool operator==(const TTextoLimitado&) const = default;
    friend bool operator==(const TTextoLimitado& a, const QString& b) { return a.texto_ == b; }
    friend QString operator+(const TTextoLimitado& a, const QString& b) { return a.texto_ + b; }
    friend QString operator+(const QString& a, const TTextoLimitado& b) { return a + b.texto_; }
    friend QString operator+(const TTextoLimitado& a, QChar b) { return a.texto_ + b; }
    friend QString operator+(QChar a, const TTextoLimitado& b) { return a + b.texto_; }

private:
    QString texto_;
};

// The state's two-letter code and the postal code's 8 digits.
using TEstado = TTextoLimitado<2>;
using TCEP = TTextoLimitado<8>;

class TgbEndereco {
public:
    QString Rua;
    QString Numero;
    QString Complemento;
    QString Bairro;
    QString Cidade;
    TEstado Estado;
    TCEP CEP;
    QString EMail;

    void Assign(const TgbEndereco& origem) { *this = origem; }
    bool operator==(const TgbEndereco&) const = default;
};

// The bank of an account, by its three-digit code.
class TgbBanco {
public:
    const QString& Codigo() const { return codigo_; }
    // Normalised to three digits ("1" and " 0001 " give "001"); "", "0" and "000" empty it.
    void setCodigo(QStringView codigo);
    // Modulo 11 of the code with weights 2 to 9; empty while the code is empty.
    QString Digito() const;
    // The name from the bank's module; raises when the code has no module.
    QString Nome() const;

    void Assign(const TgbBanco& origem) { setCodigo(origem.codigo_); }
    bool operator==(const TgbBanco&) const = default;

private:
    QString codigo_;
};

class TgbContaBancaria {
public:
    TgbBanco Banco;
    QString CodigoAgencia;
    QString DigitoAgencia;
    QString PostoAgencia;
    QString NumeroConta;
    QString DigitoConta;
    // Correspondent bank ("320", "637", "707", "229" ...) and the account held there.
    QString BancoCorrespondente;
    QString CodigoAgenciaCorrespondente;
    QString DigitoAgenciaCorrespondente;
    QString NumeroContaCorrespondente;
    QString DigitoContaCorrespondente;
    QString CIP;
    QString NomeCliente;
    QString TipoConta;
    QString UsoBanco;
    QString TipoContrato;
    QString NumeroContrato;
    QString DigitoContrato;
    // 1: the printed nosso número is followed by "-" and its check digit.
    int ImprimirDigitoBoleto = 0;
    // Switch read by the bank modules when they format the printed nosso número.
    int NossoNumeroRegraPadrao = 0;
    // "S": the drawer/guarantor is named as responsible for the instructions.
    QString BoletoResponsabilidade;

    // A full copy: a copied slip must give the same barcode and texts as its original.
    void Assign(const TgbContaBancaria& origem) { *this = origem; }
    bool operator==(const TgbContaBancaria&) const = default;
};

class TgbPessoa {
public:
    TTipoInscricao TipoInscricao = tiPessoaFisica;
    QString NumeroCPFCGC;
    QString Nome;
    QString EnderecoCedente; // the address as one printed line
    QString RazaoSocial;
    TgbEndereco Endereco;
    TgbContaBancaria ContaBancaria;

    void Assign(const TgbPessoa& origem) { *this = origem; }
    bool operator==(const TgbPessoa&) const = default;
};

// The payee (beneficiário).
class TgbCedente : public TgbPessoa {
public:
    QString CodigoConvenio;
    QString IdentificacaoEmpresa;
    QString CodigoEmpresaBanco;
    QString CodigoCedente;
    QString DigitoCodigoCedente;
    // "1": the payer's receipt also carries the typed line.
    QString LinhaDigitavelRecibPagador;
    bool Cedente7posicoes = false;

    void Assign(const TgbCedente& origem) { *this = origem; }
    bool operator==(const TgbCedente&) const = default;
};

// A 44-digit barcode of the bank-slip standard with its typed line and bars.
class TgbCobCodBar {
public:
    // Positions: 1-3 bank, 4 currency "9", 5 check digit, 6-9 due-date factor,
    // 10-19 value in cents, 20-44 the bank's free field.
    QString Codigo;

    // The typed line: 47 digits shown in 54 characters
    // ("AAAAA.AAAAA BBBBB.BBBBBB CCCCC.CCCCCC D EEEEEEEEEEEEEE").
    QString LinhaDigitavel() const;

    // Interleaved 2 of 5 elements ("0" narrow, "1" wide), alternating bar and space from
    // the start pattern "0000" to the stop pattern "100"; "Erro" when Codigo holds a
    // character that is not a digit.
    QString GerarBarras() const;

    // The bars as a picture 50 pixels high, 1 pixel per narrow and 3 per wide element. A code
    // whose picture would be wider than 32767 pixels (some 3,600 digits) raises SlipError.
    QImage Imagem() const;
};

// Every value of a slip that is copied with it.
struct TgbTituloDados {
    TTipoOcorrencia TipoOcorrencia = toRemessaRegistrar;
    QString OcorrenciaOriginal;
    QString MotivoRejeicaoComando;
    QString LocalPagamento = QStringLiteral("PAGÁVEL EM QUALQUER BANCO ATÉ O VENCIMENTO");
    TgbCedente Cedente;
    TgbPessoa Sacado;
    TgbPessoa SacadoAvalista; // printed only when its Nome is not empty
    QString SeuNumero;
    QString NossoNumero;
    QString NumeroDocumento;
    QString Carteira;
    TAceiteDocumento AceiteDocumento = adNao;
    TImprimeComprovanteEntrega ImprimeComprovanteEntrega = aNao;
    TImprimeFichaRegistro ImprimeFichaRegistro = tNao;
    TEspecieDocumento EspecieDocumento = edRecibo;
    // A null date is the "0" of the slip: no date.
    QDate DataProcessamento;
    QDate DataDocumento;
    QDate DataVencimento;
    QDate DataOcorrencia;
    QDate DataCredito;
    QDate DataAbatimento;
    QDate DataDesconto;
    QDate DataMoraJuros;
    QDate DataProtesto;
    QDate DataBaixa;
    Moeda ValorDocumento;
    Moeda ValorDespesaCobranca;
    Moeda ValorAbatimento;
    Moeda ValorDesconto;
    Moeda ValorMoraJuros; // per day of delay
    Moeda ValorIOF;
    Moeda ValorOutrasDespesas;
    Moeda ValorOutrosCreditos;
    QStringList Instrucoes;
    TEmissaoBoleto EmissaoBoleto = ebClienteEmite;
    Moeda DescontoAbatimento;
    Moeda ValorCobrado;
    QString Parcela;
    int TipoIdentificadorBoleto = 4;
    int CobrancaRegistrada = 1; // 0: not registered with the bank
    QString DataJuliana;       // given by the caller, read by the module of bank 399
    QString ChaveASBACE;       // free field of the last barcode built for a bank-021 slip
    int GeraObsevacaoPadraoVariaveis = 0;

    bool operator==(const TgbTituloDados&) const = default;
};

// One slip. Its computed values are worked out from the current values on every call.
class TgbTitulo : public QObject, public TgbTituloDados {
    Q_OBJECT
public:
    explicit TgbTitulo(QObject* AOwner = nullptr);

    // Copies every value of the other slip except ChaveASBACE, which belongs to the last
    // barcode built from this slip.
    void Assign(const TgbTitulo& ATitulo);

    // The nosso número check digit from the bank module.
    QString CalcularDigitoNossoNumero() const;
    QString DigitoNossoNumero() const { return CalcularDigitoNossoNumero(); }

    // A new barcode of the slip. Remembers the free field in ChaveASBACE for bank 021 and
    // empties it for every other bank. A value of 100 000 000,00 or more, or below zero, does
    // not fit the barcode's ten digits and is refused.
    TgbCobCodBar CodigoBarra();

    // The bank's printed texts for the layouts: the module's FormatarBoleto rewrites those its
    // bank formats. Without a module (or without that operation) the texts stay as given and
    // the answer is false.
    bool FormatarBoleto(QString& AAgenciaCodigoCedente, QString& ANossoNumero, QString& ACarteira,
                        QString& AEspecieDocumento, QString& AUsoBanco) const;

    // The sum of three decimal numbers written with a decimal comma, in the same form.
    QString ModuloHsbc(QStringView Valor1, QStringView Valor2, QStringView Valor3) const;

    // The code the bank module is looked up by: the account's code in three digits.
    QString CodigoBancoNormalizado() const;

    // The printed slip (gbBoletoSaida.cpp): the layout of the slip's bank is made, filled,
    // output and freed in each call; errors of the fill and of the output pass on.
    // Shows the preview window.
    void Visualizar();
    // One copy on the system's default printer.
    void Imprimir();
    // Writes the slip as a PDF file of its own (NomeArquivoPDF) and gives back its full path.
    // Operacao "I..." also prints it, "V..." also previews it; OrigemGeracao other than "A" points
    // the layout at the first printer whose name holds "PDF"; MensagemInstrucao receives the
    // printed instruction lines (filled before the rendering).
    QString GerarPDF(const QString& Operacao, const QString& OrigemGeracao, QStringList& MensagemInstrucao);
    // The first page of the standard layout as a one-bit picture at 96 dots per inch.
    QImage ImagemBoleto();
    // The compensation part of ImagemBoleto: as wide, 719 pixels less high.
    QImage ImagemFichaCompensacao();
    // "Tit" + NossoNumero + "-" + NumeroDocumento + "-" + the digits of the current date and time
    // + ".pdf" in the user's own slip folder of the temporary folder (`PastaBoletos`). GerarPDF
    // adds "-2", "-3" ... before ".pdf" when the name is taken, so that every slip has its own file.
    QString NomeArquivoPDF() const;
};

// An ordered list of slips that owns them.
class TgbTituloList {
public:
    TgbTituloList() = default;
    TgbTituloList(const TgbTituloList&) = delete;
    TgbTituloList& operator=(const TgbTituloList&) = delete;

    // Appends a copy of the slip; the caller keeps its own.
    int Add(const TgbTitulo& ATitulo);
    // These take the slip itself; the list then owns it.
    void Insert(int Index, TgbTitulo* ATitulo);
    void SetItem(int Index, TgbTitulo* ATitulo);
    // Takes the slip out and frees it; its former index, or -1.
    int Remove(const TgbTitulo* ATitulo);
    int IndexOf(const TgbTitulo* ATitulo) const;
    TgbTitulo* GetItem(int Index) const;
    TgbTitulo* operator[](int Index) const { return GetItem(Index); }
    // The first item at or after AStartAt of that class (AExact) or of a class derived from it.
    int FindInstanceOf(const QMetaObject& AClass, bool AExact = true, int AStartAt = 0) const;
    int Count() const { return int(itens_.size()); }
    void Clear() { itens_.clear(); }

private:
    void verificarIndice(int Index, int limite) const;
    std::vector<std::unique_ptr<TgbTitulo>> itens_;
};

namespace bank_slips {
// The folder of the user's slip files ("trelm-boletos" of the temporary folder, which only the
// user can enter): the slips' PDFs, the stored slips written back and the merged print.
QString PastaBoletos();
} // namespace bank_slips

} // namespace trelm
