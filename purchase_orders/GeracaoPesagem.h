#pragma once
// Generated carcass weighings of one slaughter batch: the random draws, the rounding up to the
// half kilogram, the numbering of the half carcasses, the weighing class, and a run (new rows,
// appended rows or overwritten rows, then the grade pass) written in one transaction. The last
// run can be undone exactly: its inserted rows go, the values it overwrote come back.

#include <QDateTime>
#include <QVariant>

#include <cstdint>
#include <vector>

namespace trelm::purchase_orders {

// The 32-bit linear congruential generator of the weighings: the seed advances as
// seed × 134775813 + 1 (mod 2^32); a draw in the range of n is the high 32 bits of seed × n.
class GeradorAleatorio {
public:
    explicit GeradorAleatorio(std::uint32_t semente) : semente_(semente) {}
    // Seeded from the high-resolution clock.
    static GeradorAleatorio doRelogio();
    // A whole number from 0 to n − 1; 0 when n is 0.
    std::uint32_t sorteia(std::uint32_t n);
    std::uint32_t semente() const { return semente_; }

private:
    std::uint32_t semente_;
};

// Rounds a half-carcass weight up to the next half kilogram (a whole weight stays).
double ArredondaMeioQuilo(double peso);

// The batch's weighing rows as a run finds them.
struct SituacaoPesagens {
    int linhas = 0;
    qlonglong maiorCarcaca = 0; // the greater of the highest CARCACA1 and CARCACA2
};
SituacaoPesagens LeSituacaoPesagens(qlonglong lote);

enum class ModoGeracao { Novo, Acrescenta, Sobrepoe };

// Whether `cabecas` heads fit the batch's expected head count in that mode.
bool CabecasExcedem(ModoGeracao modo, int cabecas, int existentes, int prevista);

struct ParametrosGeracao {
    double cabecas = 0;   // as typed; the run uses its whole part
    double media = 0;     // average carcass weight, kg
    int especie = 0;
    QDateTime dataAbate;  // the batch's slaughter start when it has none
};

// One run and its undo on a batch. Database errors propagate; a run or an undo that fails
// leaves the batch as it was.
class GeracaoPesagens {
public:
    explicit GeracaoPesagens(qlonglong lote) : lote_(lote) {}

    void executa(ModoGeracao modo, const ParametrosGeracao& p, GeradorAleatorio& gerador);
    // Undoes the last run; false when there is none.
    bool desfaz();
    bool podeDesfazer() const { return temDesfazer_; }
    const std::vector<qlonglong>& inseridas() const { return desfazer_.inseridas; }

private:
    struct Linha {
        qlonglong id = 0;
        std::vector<QVariant> valores; // the columns a run may change, in kColunas order
    };
    struct Desfazer {
        std::vector<qlonglong> inseridas;
        std::vector<Linha> anteriores; // every row of the batch before the run
        QVariant dataInicio;
    };
    std::vector<Linha> linhasDoLote() const;

    qlonglong lote_;
    Desfazer desfazer_;
    bool temDesfazer_ = false;
};

} // namespace trelm::purchase_orders
