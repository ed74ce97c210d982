// A wound-dressing record of 40 lesions, each with a full prescription and description:
// its dressing lines rebuilt and the print rendered, as the print button does before the
// preview. Goal: under 300 ms (meta_ms; 79-107 ms on the optimised build at load 8-11):
// the nurse waits for the preview at the bedside.
#include <benchmark/benchmark.h>

#include <QImage>

#include "core/xSGBD.h"
#include "data/xDados.h"
#include "inpatient/wounds/xCurativosTexto.h"
#include "inpatient/wounds/xFicha_Curativo.h"
#include "medida/BancoMedida.h"
#include "platform/db/Statement.h"
#include "platform/report/Document.h"

namespace {

// Upper bound of the seed loop, whose counter also fills PARTEDOCORPO, so the 40 lesions carry the
// values 1 to 40 there.
constexpr int kLesoes = 40;
// One key joins the seed to the measurement: it is INDICE of the record, PELE of each lesion and
// the argument of both the rebuild and the print.
constexpr int kRegistro = 1;

// The local static is built on the first call, and later calls return the same object.
medida::BancoMedida& banco()
{
    static medida::BancoMedida b(QStringLiteral("curativo.fdb"), [](db::Database& d) {
        db::exec(d, QStringLiteral("INSERT INTO EMPRESAS (CODIGO, RAZAOSOCIAL) VALUES (1, 'HOSPITAL')"));
        db::exec(d, QStringLiteral("INSERT INTO CONVENIO (CONVENIO, A_NOME) VALUES (1, 'PLANO')"));
        db::exec(d, QStringLiteral("INSERT INTO USUARIOS (CODIGO, A_NOME, ATIVO) VALUES (7, 'MARIA', 'S')"));
        db::exec(d, QStringLiteral("INSERT INTO PACIENTE (CODIGOPAC, A_NOME, NASC) VALUES (1, 'PACIENTE', '1950-01-01')"));
        // Ties together patient 1 and plan 1 inserted above; the dressing record below points back
        // to this row by CODIGOCPS 1.
        db::exec(d, QStringLiteral("INSERT INTO CPS1 (CODIGOCPS, CODIGOPAC, CONVENIO, CODIGOPLA, A_DATAFAT) VALUES "
                                   "(1, 1, 1, 3, CURRENT_DATE - 10)"));
        db::exec(d, QStringLiteral("INSERT INTO PELEGRUPO_INFO (INDICE, CODIGOCPS, DATA) VALUES (%1, 1, CURRENT_TIMESTAMP)")
                        .arg(kRegistro));
        // QString::arg fills the lowest marker first, so the order of the two calls matters: 40
        // becomes the loop bound and 1 becomes PELE. Swapped, the block would write a single
        // lesion under record 40.
        db::exec(d, QStringLiteral(
                        "EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN WHILE (I <= %1) DO BEGIN "
                        "INSERT INTO PELEGRUPO (PELE, PARTEDOCORPO, TIPOLESAO, TLQUEIMADURA, GRAU_QUEIMADURA, ETIOLOGIA, "
                        "TLTRAUMATICA, TRAUMATICA, TLULCERAP, ULCERAPRESSAO, CARGABAC, LARGURA, COMPRIMENTO, PROFUNDIDADE, "
                        "BORDAFIXA, BORDAMACERADA, TIPOBORDA, COLORNEGRO, COLORVERDE, QNTEXSUDATO, ASPSEROSO, DOR, ODOR, "
                        "SLSOROFISI, TIPOSOLUCAO, QUANTSOLUCAO, GAZES, QUANTGAZE, FILMES, QUANTFILME, FILMESTAMANHO, "
                        "COBERTURA, COBERTURATAMANHO, QUANTPRATA, ATADURACREPOM, QUANTGAZE2, GAZEESTERIL, TEMPOTROCA, "
                        "OCINDCULTFERIDA, OCOUTROS, OCOUTROSEDIT, OBSERVACAO) VALUES (%2, :I, '1', 'S', '2', '1', 'S', '3', "
                        "'S', '2', '2', '3', '5', '1', 'S', 'S', 'I', 'S', 'S', '3', 'S', '2', '2', 'S', '2', 2, '1', 3, "
                        "'2', 1, '3', '5', '1', 2, '2', 1, 4, '2', 'S', 'S', 'repouso', "
                        "'Lesao em melhora' || ASCII_CHAR(10) || 'manter conduta'); I = I + 1; END END")
                        .arg(kLesoes)
                        .arg(kRegistro));
    });
    return b;
}

void reconstroiEImprime(benchmark::State& state)
{
    // The library may call this function several times while it settles the number of passes, so
    // existing data is reused. The 7 is the user seeded in USUARIOS.
    if (!Dados)
        medida::CriaDadosPeloSGBD(banco(), 7);
    // Made once outside the timed loop, and filled with white because a new QImage holds
    // uninitialised pixels.
    QImage frente(261, 468, QImage::Format_RGB888), costas(290, 466, QImage::Format_RGB888);
    frente.fill(Qt::white);
    costas.fill(Qt::white);
    int paginas = 0;
    for (auto _ : state) {
        ReconstroiTextosCurativo(*SGBD->Fatura, *SGBD->TransFatura, kRegistro);
        // A new form for each pass, so its construction and destruction count in the time.
        TFicha_Curativo ficha;
        ficha.Prepara(kRegistro, QStringLiteral("ALA"), QStringLiteral("LEITO"), frente, costas);
        paginas = ficha.render().pageCount();
    }
    // Only reported beside the result; a slower run does not fail here.
    state.counters["meta_ms"] = 300;
    // A count of 0 or 1 page marks the run as an error, so a nearly empty print cannot pass for a
    // fast one.
    if (paginas < 2)
        state.SkipWithError("the print did not render the lesions");
}
BENCHMARK(reconstroiEImprime)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    // The cleanup handed over here also holds when no benchmark created SGBD, since deleting a
    // null pointer does nothing.
    return medida::RodaMedidas(argc, argv, [] {
        DestroiDados();
        delete SGBD;
    });
}
