/*
 * Draws made-up names from weighted tables with a seeded generator. sorteio() advances the one
 * shared state, estado_; fracao() turns its result into a number from 0 up to 1, and Tabela turns
 * such a number into a name in proportion to its weight. proximo() chains these draws into a first
 * name, perhaps a second one, and the surnames. The sequence depends on the seed, the tables and
 * the order and number of draws, so a change to any of these changes the names that follow.
 */
#include "registry/NomesBrasileiros.h"

#include <QStringList>
#include <algorithm>
#include <vector>

namespace medida {
namespace {

// milhares matters only against the other weights of the same table, so the tables need not share
// a scale.
struct Peso {
    const char* nome;
    int milhares;
};

// Holders in thousands, rounded: the shape of the census's tables, not its figures.
constexpr Peso kSobrenomes[] = {
    {"SILVA", 34000},     {"SANTOS", 20100},    {"OLIVEIRA", 11400}, {"SOUZA", 8600},      {"RODRIGUES", 6000},
    {"FERREIRA", 5800},   {"ALVES", 5500},      {"PEREIRA", 5500},   {"LIMA", 4800},       {"GOMES", 4300},
    {"COSTA", 3700},      {"RIBEIRO", 3600},    {"MARTINS", 3400},   {"CARVALHO", 2900},   {"ALMEIDA", 2800},
    {"LOPES", 2600},      {"SOARES", 2500},     {"FERNANDES", 2400}, {"VIEIRA", 2300},     {"BARBOSA", 2200},
    {"ROCHA", 2000},      {"DIAS", 1900},       {"NASCIMENTO", 1900}, {"ARAUJO", 1900},    {"ANDRADE", 1700},
    {"MOREIRA", 1600},    {"NUNES", 1500},      {"MARQUES", 1400},   {"MACHADO", 1300},    {"MENDES", 1300},
    {"FREITAS", 1200},    {"CARDOSO", 1200},    {"RAMOS", 1100},     {"GONCALVES", 1100},  {"SANTANA", 1000},
    {"TEIXEIRA", 1000},   {"JESUS", 1000},      {"CAVALCANTE", 800}, {"MONTEIRO", 800},    {"MOURA", 800},
    {"CASTRO", 750},      {"BATISTA", 750},     {"PINTO", 700},      {"CORREIA", 700},     {"BEZERRA", 650},
    {"CUNHA", 650},       {"MEDEIROS", 600},    {"BARROS", 600},     {"CAMPOS", 550},      {"FARIAS", 550},
    {"MIRANDA", 500},     {"PINHEIRO", 500},    {"CRUZ", 500},       {"MELO", 500},        {"REIS", 450},
    {"BRITO", 450},       {"AZEVEDO", 400},     {"SALES", 400},      {"GUIMARAES", 350},   {"XAVIER", 350},
    {"QUEIROZ", 300},     {"VASCONCELOS", 250}, {"ASSIS", 250},      {"BRANDAO", 200},     {"FONSECA", 200},
};

constexpr Peso kFemininos[] = {
    {"MARIA", 11700},   {"ANA", 3100},     {"FRANCISCA", 700}, {"ANTONIA", 580},  {"ADRIANA", 560},
    {"JULIANA", 560},   {"MARCIA", 550},   {"FERNANDA", 530},  {"PATRICIA", 520}, {"ALINE", 510},
    {"SANDRA", 480},    {"CAMILA", 470},   {"AMANDA", 460},    {"BRUNA", 450},    {"JESSICA", 440},
    {"LETICIA", 430},   {"JULIA", 420},    {"LUCIANA", 410},   {"VANESSA", 400},  {"MARIANA", 390},
    {"GABRIELA", 380},  {"VERA", 370},     {"VITORIA", 360},   {"LARISSA", 350},  {"CLAUDIA", 340},
    {"BEATRIZ", 330},   {"RITA", 320},     {"LUANA", 310},     {"SONIA", 300},    {"RENATA", 290},
    {"ELIANE", 280},    {"JOSEFA", 270},   {"TEREZINHA", 250}, {"RAIMUNDA", 240}, {"LUCIA", 230},
};

constexpr Peso kMasculinos[] = {
    {"JOSE", 5700},      {"JOAO", 2970},    {"ANTONIO", 2500},  {"FRANCISCO", 1900}, {"CARLOS", 1500},
    {"PAULO", 1400},     {"PEDRO", 1200},   {"LUCAS", 1100},    {"LUIZ", 1100},      {"MARCOS", 1100},
    {"GABRIEL", 930},    {"LUIS", 900},     {"RAFAEL", 810},    {"DANIEL", 710},     {"MARCELO", 690},
    {"BRUNO", 670},      {"EDUARDO", 630},  {"FELIPE", 620},    {"RAIMUNDO", 610},   {"RODRIGO", 600},
    {"MANOEL", 580},     {"MATEUS", 560},   {"ANDRE", 540},     {"FERNANDO", 520},   {"FABIO", 500},
    {"LEONARDO", 480},   {"GUSTAVO", 470},  {"GUILHERME", 460}, {"LEANDRO", 450},    {"TIAGO", 440},
    {"ANDERSON", 430},   {"RICARDO", 420},  {"MARCIO", 410},    {"JORGE", 400},      {"SEBASTIAO", 390},
    {"ALEXANDRE", 380},  {"ROBERTO", 370},  {"EDSON", 360},     {"DIEGO", 350},      {"VITOR", 340},
    {"SERGIO", 330},     {"CLAUDIO", 320},  {"GERALDO", 300},   {"ADRIANO", 290},    {"RENATO", 280},
    {"CICERO", 250},     {"DOUGLAS", 240},  {"SAMUEL", 230},    {"IGOR", 200},       {"DAVI", 200},
};

// An entry of two words, such as DE FATIMA, is drawn and joined as one piece. MARIA and JULIA are
// first names too, hence the check for a repeat in proximo().
constexpr Peso kSegundosFemininos[] = {
    {"APARECIDA", 900}, {"DE FATIMA", 700}, {"JOSE", 500},   {"DAS GRACAS", 450}, {"EDUARDA", 400},
    {"CLARA", 350},     {"LUIZA", 350},     {"CRISTINA", 300}, {"HELENA", 300},   {"MARIA", 300},
    {"FERNANDA", 250},  {"DE LOURDES", 250}, {"VITORIA", 200}, {"JULIA", 200},    {"PAULA", 200},
};

constexpr Peso kSegundosMasculinos[] = {
    {"CARLOS", 600},  {"HENRIQUE", 500}, {"EDUARDO", 450}, {"PAULO", 400},   {"ANTONIO", 400},
    {"VITOR", 300},   {"GABRIEL", 300},  {"AUGUSTO", 250}, {"LUIZ", 250},    {"FRANCISCO", 200},
    {"MIGUEL", 200},  {"DE JESUS", 200}, {"RICARDO", 150}, {"ROBERTO", 150}, {"FERNANDO", 150},
};

// The rare surnames: three syllables each, some 3,000 of them, together a fifth of the
// surnames drawn, so that each is held by a few in 100,000 people.
constexpr const char* kSilabas[] = {"BA", "CA", "DO", "FE", "GU", "LI", "MO", "NE", "RA", "TI",
                                    "VA", "XI", "ZE", "BRE", "QUI"};
constexpr int kNumSilabas = int(std::size(kSilabas));
// The 15 syllables make 15 * 15 * 15 = 3,375 surnames, so each gets 0.2 / 3,375 of the draws,
// about 6 in 100,000.
constexpr double kParteRara = 0.2;

class Tabela {
public:
    template <std::size_t N>
    explicit Tabela(const Peso (&pesos)[N])
    {
        double soma = 0;
        for (const Peso& p : pesos) {
            soma += p.milhares;
            nomes_ << QString::fromLatin1(p.nome);
            acumulado_.push_back(soma);
        }
    }

    const QString& nome(double fracao) const
    {
        // The running totals cut the line from 0 to their sum into stretches as long as the
        // weights, and upper_bound finds the stretch holding the target. In kSegundosFemininos,
        // which sums to 5,650, a fracao of 0.2 gives 1,130: past the 900 of APARECIDA, short of
        // 1,600, so DE FATIMA.
        const double alvo = fracao * acumulado_.back();
        const auto it = std::upper_bound(acumulado_.begin(), acumulado_.end(), alvo);
        // A target equal to the sum would yield end(); the min turns that into the last name.
        return nomes_.at(std::min<qsizetype>(it - acumulado_.begin(), nomes_.size() - 1));
    }

private:
    QStringList nomes_;
    std::vector<double> acumulado_;
};

const Tabela& sobrenomes() { static const Tabela t(kSobrenomes); return t; }
const Tabela& femininos() { static const Tabela t(kFemininos); return t; }
const Tabela& masculinos() { static const Tabela t(kMasculinos); return t; }
const Tabela& segundosFemininos() { static const Tabela t(kSegundosFemininos); return t; }
const Tabela& segundosMasculinos() { static const Tabela t(kSegundosMasculinos); return t; }

// Reads n as three digits in base 15, lowest first: 16 has the digits 1, 1, 0 and gives CACABA.
// From 3,375 on the names repeat.
QString sobrenomeRaro(std::uint64_t n)
{
    QString s;
    for (int i = 0; i < 3; ++i, n /= kNumSilabas)
        s += QString::fromLatin1(kSilabas[n % kNumSilabas]);
    return s;
}

}  // namespace

NomesBrasileiros::NomesBrasileiros(std::uint64_t semente) : estado_(semente) {}

// splitmix64: small, fast and the same everywhere.
std::uint64_t NomesBrasileiros::sorteio()
{
    // Unsigned overflow wraps, and the odd step takes the state through all 2^64 values before one
    // comes back. Only this sum is kept; the mixing below shapes just the returned value.
    std::uint64_t z = (estado_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

double NomesBrasileiros::fracao()
{
    // The top 53 bits fit a double exactly, so the result is at least 0 and always below 1.
    return double(sorteio() >> 11) / double(1ull << 53);
}

QString NomesBrasileiros::proximo()
{
    const bool feminino = fracao() < 0.51;
    QStringList partes{(feminino ? femininos() : masculinos()).nome(fracao())};
    if (fracao() < 0.35) {
        const QString segundo = (feminino ? segundosFemininos() : segundosMasculinos()).nome(fracao());
        // A repeat is dropped, not drawn again: MARIA followed by MARIA stays a single MARIA.
        if (segundo != partes.first())
            partes << segundo;
    }
    const int quantos = fracao() < 0.6 ? 2 : 1;
    for (int i = 0; i < quantos; ++i) {
        const QString sobrenome = fracao() < kParteRara
                                      ? sobrenomeRaro(sorteio() % (kNumSilabas * kNumSilabas * kNumSilabas))
                                      : sobrenomes().nome(fracao());
        const double particula = fracao();
        // SANTOS takes DOS or nothing, as a value of 0.45 or more also fails the tests below;
        // other surnames take DA in 12% and DE in 10% of cases. At 0.15 SANTOS gets DOS and SILVA
        // gets DE.
        if (sobrenome == QLatin1String("SANTOS") && particula < 0.45)
            partes << QStringLiteral("DOS");
        else if (particula < 0.12)
            partes << QStringLiteral("DA");
        else if (particula < 0.22)
            partes << QStringLiteral("DE");
        partes << sobrenome;
    }
    // The longest name these tables can make, such as TEREZINHA DAS GRACAS DA VASCONCELOS DE
    // VASCONCELOS, has exactly 50 characters, so the cut, which drops whole words from the end,
    // comes into play only with longer entries.
    QString nome = partes.join(QLatin1Char(' '));
    while (nome.size() > 50)
        nome.truncate(nome.lastIndexOf(QLatin1Char(' ')));
    return nome;
}

}  // namespace medida
