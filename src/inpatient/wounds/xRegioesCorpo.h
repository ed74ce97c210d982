// The body map's 110 numbered regions: the name each shows and the hot spots where it is
// picked on the front and back pictures; a hot spot's top-left corner is also the seed from
// which the region's area is painted. Every screen, print and picture check reads this table.
#pragma once

#include <QPoint>
#include <QRect>
#include <QString>
#include <span>

namespace wounds {

enum class Figura { Frente, Costas };

struct PontoQuente {
    const char* componente = nullptr;   // the button's name on the screens; null: none
    int x = 0, y = 0, largura = 0, altura = 0;

    bool existe() const { return componente != nullptr; }
    QPoint semente() const { return {x, y}; }
    QRect retangulo() const { return {x, y, largura, altura}; }
};

struct RegiaoCorpo {
    int numero;
    const char16_t* nome;
    PontoQuente frente;
    PontoQuente costas;
    PontoQuente costasExtra;   // region 6's clickable back button, in the area of its zero-wide seed

    const PontoQuente& semente(Figura f) const { return f == Figura::Frente ? frente : costas; }
};

// The prevention screen's front buttons that lie or measure differently; each stays in the
// area of the region's own seed, so painting is the same everywhere.
struct VariantePrevencao {
    int numero;
    PontoQuente frente;
};

constexpr int PrimeiraRegiao = 1;
constexpr int UltimaRegiao = 110;
constexpr int LarguraNomeTela = 30;
constexpr int LarguraNomeFicha = 200;

std::span<const RegiaoCorpo> RegioesCorpo();        // ascending number, 1 to 110
std::span<const VariantePrevencao> VariantesPrevencao();
const RegiaoCorpo* RegiaoPorNumero(int numero);      // null outside 1 to 110

// The calculated region name: cut to the field's width in characters, empty outside 1 to 110.
QString NomeParteCorpo(int numero, int largura = LarguraNomeTela);
// The same from a field's text form (empty when null); only "1" to "110" name a region.
QString NomeParteCorpo(const QString& textoNumero, int largura = LarguraNomeTela);

// Whether the region is one of a patient of that sex (PACIENTE.SEXO, "F" or "M"; an
// unknown sex has every region): the scrotal region is no woman's.
bool RegiaoDoSexo(int numero, const QString& sexo);

// The front hot spot of a region as the prevention screen places it.
PontoQuente PontoFrentePrevencao(const RegiaoCorpo& regiao);

}  // namespace wounds
