#pragma once

#include "bank_slips/gbCobranca.h"
#include "platform/report/BandReport.h"

#include <QImage>
#include <QLineF>
#include <QRectF>
#include <QString>
#include <QStringList>

#include <array>
#include <memory>
#include <vector>

// The printed slip: four layouts (the standard one and those of banks 104, 021 and of the
// unregistered slips of bank 399) kept as a fill model that the Preparar* routines write and
// the drawing reads. Each layout has four parts from top to bottom: delivery receipt, payer's
// receipt, registration form and compensation form. A part holds named fields (captions, data
// texts and pictures) with their text, visibility, font size and position in layout pixels
// (96 per inch) from the part's top-left corner, and the frame lines drawn around them.
namespace trelm {

enum TParteBoleto { pbEntrega, pbRecibo, pbRegistro, pbCompensacao };

// One field of a part: a text or a picture.
struct TCampoBoleto {
    QString texto;
    bool visivel = true;
    double fonte = 8.0; // points
    bool negrito = false;
    QRectF posicao;     // pixels: left, top, width, height from the part's top-left corner
    int alinhamento = 0x0001 | 0x0080; // Qt::AlignLeft | Qt::AlignVCenter
    bool figura = false; // a picture field (logos, the bars)
    QImage imagem;
    bool naFrente = false; // drawn over the other fields (a logo brought to front)
};

// One part of a layout: its band, its fields by their base name (the printed element adds the
// part's suffix: "Entrega", none, "2", "3") and its frame lines.
class TParteLayoutBoleto {
public:
    QString sufixo;
    double alturaPx = 0;
    bool habilitada = true;
    std::vector<QLineF> linhas;          // pixels
    std::vector<QLineF> linhasTracejadas; // cut lines

    bool tem(const QString& nome) const;
    // The field of that name; a name the layout does not have is a fault of the program and
    // raises.
    TCampoBoleto& campo(const QString& nome);
    const TCampoBoleto& campo(const QString& nome) const;
    // Adds a field (the designer's side) and gives it back.
    TCampoBoleto& adicionar(const QString& nome, const TCampoBoleto& campo);
    const std::vector<std::pair<QString, TCampoBoleto>>& campos() const { return campos_; }

private:
    std::vector<std::pair<QString, TCampoBoleto>> campos_;
};

enum class TTipoLayoutBoleto { Padrao, Banco104, Banco021, SemRegistro };

// A slip layout: the report form with its fill model. Made for one output, filled once, freed.
class TBoletoLayout {
public:
    virtual ~TBoletoLayout();
    TBoletoLayout(const TBoletoLayout&) = delete;
    TBoletoLayout& operator=(const TBoletoLayout&) = delete;

    TTipoLayoutBoleto Tipo() const { return tipo_; }
    // The report's title (names the print job and the preview window).
    QString Titulo;
    // The lines of the instruction box, as filled.
    QStringList Instrucoes;
    // The printer the layout prints on; empty: the system's default printer.
    QString Impressora;

    TParteLayoutBoleto& Parte(TParteBoleto parte) { return partes_[size_t(parte)]; }
    const TParteLayoutBoleto& Parte(TParteBoleto parte) const { return partes_[size_t(parte)]; }

    // The band report that draws the model: A4 portrait, margins 5 mm at the top, none at the
    // bottom, 10 mm left and right; the delivery receipt as title band, the payer's receipt
    // and the registration form as detail bands, the compensation form at the page's foot.
    report::BandReport Relatorio() const;
    // Lays out the pages.
    report::Document Preparar() const { return Relatorio().render(); }

    // Before the compensation band prints: the bars assigned during filling are drawn anew.
    void bandDetalheBeforePrint(report::BandContext& ctx) const;

protected:
    explicit TBoletoLayout(TTipoLayoutBoleto tipo);

private:
    TTipoLayoutBoleto tipo_;
    std::array<TParteLayoutBoleto, 4> partes_;
};

// The standard layout, for every bank except 104, 021 and the unregistered slips of 399.
class TBoleto : public TBoletoLayout {
public:
    TBoleto();
};

class TBoleto104 : public TBoletoLayout {
public:
    TBoleto104();
};

class TBoleto021 : public TBoletoLayout {
public:
    TBoleto021();
};

class TBoletoSemRegistro : public TBoletoLayout {
public:
    TBoletoSemRegistro();
};

namespace bank_slips {

// The codes of the banks the standard layout holds a logo of.
const QStringList& BancosComLogo();
// A neutral picture for a bank: its code in a frame (no bank's trademark is shipped).
QImage LogoBanco(const QString& codigoBanco);

// Fill a freshly made layout from a slip. They change nothing in the slip except what building
// its barcode changes (ChaveASBACE).
void PrepararBoleto(TgbTitulo& ATitulo, TBoleto& ABoleto);
void PrepararBoleto104(TgbTitulo& ATitulo, TBoleto104& ABoleto);
void PrepararBoleto021(TgbTitulo& ATitulo, TBoleto021& ABoleto);
void PrepararBoletoSemRegistro(TgbTitulo& ATitulo, TBoletoSemRegistro& ABoleto);

// Which layout prints the slip: unregistered 399, then 104, then 021, else the standard one.
TTipoLayoutBoleto TipoLayoutBoleto(const TgbTitulo& ATitulo);
// Makes the slip's layout and fills it.
std::unique_ptr<TBoletoLayout> CriarBoletoPreenchido(TgbTitulo& ATitulo);

} // namespace bank_slips

} // namespace trelm
