#pragma once
// Fiscal, financial and master-data checks that several windows share.

#include "framework/trelm/U_TRELM.h"

#include <QDateTime>
#include <QString>
#include <QVariant>

namespace trelm {

// tipos: a program-built list of quoted type codes ("'E','S'").
QVariant BuscaOperacaoStDief(const TrechoSQL& tipos, double codigoNatureza, double valorImposto);
// True for 0; otherwise shows why a category cannot be used and returns false.
bool CategoriaPedidoAtiva(double sequencialCategoriaPedido);
int EntidadeAtiva(double idEntidade);
// Warns and aborts the caller's action silently when the user may not issue freight documents.
void VerificaPermissaoCTe();
bool BoletoHomologado(const QString& conta, bool avisar, double sequencialContaCorrente, double idEspecieCobranca);
bool PodeImprimirBoletoTitulo(double sequencialTituloReceber);
bool PodeImprimirBoletosNota(double sequencialNotaSaida);
QString RegiaoUFCliente(double codigoCliente);
bool CSTMonofasica(const QString& codigoSituacaoTributaria);
int ProdutoMonofasico(const QString& tipo, double sequencialProduto);
QString UnidadeTributavel(double sequencialProduto);
int SomaIpiBaseIcms(const QVariant& codigoProduto, double sequencialCategoriaPedido, double codigoCliente);
int ConsultaLiberacaoVencimentoPagar(const QVariant& numeroTitulo, const QString& usuarioLiberado, double codigoEmpresa,
                                     double codigoFornecedor, const QDateTime& dataVencimento);
QString NumeroTituloReceberFormatado(const QVariant& numeroTitulo, const QString& separador, const QString& formato,
                                     double codigoEmpresa, const QVariant& parcela);

} // namespace trelm
