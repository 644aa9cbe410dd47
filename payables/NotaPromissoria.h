#pragma once
// The promissory notes of an incoming invoice's payable, as band reports of one A4 page holding
// two copies one above the other: the rural note (the company promises to pay the rancher for the
// purchase) and the plain note of an issuer chosen by the user.

#include "payables/ReciboPagamento.h"
#include "platform/report/BandReport.h"

#include <QDate>
#include <QImage>
#include <QString>

#include <memory>

namespace trelm::db {
class Session;
}

namespace trelm::payables {

// The day of the month in words: 1 "Um" ... 21 "Vinte e Um" ... 31 "Trinta e Um"; empty outside.
QString DiaExtenso(int dia);
// "05 de MARÇO de 2026".
QString DataNotaPromissoria(const QDate& data);
// "Vinte e Um dia(s) do mes de ABRIL de 2026": the due-day text of both notes.
QString VencimentoPorExtenso(const QDate& vencimento);

struct NotaPromissoria {
    EmpresaRecibo empresa;
    double valor = 0;
    QString valorExtenso;      // in capitals between parentheses
    QString notaEntrada;
    QString razaoSocialFornecedor;
    QString cgcFornecedor;
    QDate vencimento;
    QDate emissao;
    // Rural note: the quantity bought ("12 KG" or "40 Cabeça(s)") and the purchase reference.
    QString quantidade;
    QString compraRef;
    // Plain note: the issuer.
    QString emitenteNome, emitenteCpfCnpj, emitenteEndereco;
};

// The amount in words of the database (TRELM.EXTENSO), in capitals between parentheses.
QString ValorExtensoNota(db::Session& sessao, double valor);
// The quantity of the rural note: the service items' total and unit, or the species lines' head
// count followed by " Cabeça(s)".
QString QuantidadeNota(db::Session& sessao, const QVariant& sequencialNotaEntrada);

struct RelatorioNotaPromissoria {
    NotaPromissoria nota;
    report::TableData linhas;
    report::BandReport relatorio;
};
std::unique_ptr<RelatorioNotaPromissoria> MontaNotaPromissoriaRural(const NotaPromissoria& nota, const QImage& logotipo);
std::unique_ptr<RelatorioNotaPromissoria> MontaNotaPromissoria(const NotaPromissoria& nota);

} // namespace trelm::payables
