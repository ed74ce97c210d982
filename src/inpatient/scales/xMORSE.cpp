/*
 * Sets up the Morse scale on TEscala: six items with weighted answers, a description derived from
 * the total, and the list columns.
 */
#include "inpatient/scales/xMORSE.h"

#include "inpatient/scales/xClassesEscalas.h"
#include "platform/db/DataSet.h"

TMORSE::TMORSE(QWidget* parent, db::Database* banco, db::Transaction* transacao)
    : TEscala(9, QStringLiteral("MORSE"), QStringLiteral("Escala de MORSE"), parent, banco, transacao)
{
    const auto s = [](const char* t) { return QString::fromUtf8(t); };
    // The number in a caption is text only; the value beside it is what counts, so both must
    // change together. A previous fall (25), a secondary diagnosis (15) and support on furniture
    // (30) give 70; the highest answers add up to 125.
    DefineItens({{s("rgHistoria"), s("Historia de Queda"), s("OPCAO01"), {{s("0 - Não"), 0}, {s("25 - Sim"), 25}}},
                 {s("rgDiagnostico"), s("Diagnóstico Secundário"), s("OPCAO02"), {{s("0 - Não"), 0}, {s("15 - Sim"), 15}}},
                 {s("rgAuxilio"), s("Auxilio na Deambulação"), s("OPCAO03"),
                  {{s("0 -Nunhum/Acamado/Auxilio por profissional"), 0}, {s("15 - Muletas/bengalas/Andador"), 15},
                   {s("30-Mobiliário/Parede"), 30}}},
                 {s("rgTerapia"), s("Terapia Endovenossa/Dispositivo Sinalizado ou Heparizado"), s("OPCAO04"),
                  {{s("0 - Não"), 0}, {s("20 - Sim"), 20}}},
                 {s("rgMarcha"), s("Marcha"), s("OPCAO05"),
                  {{s("0 - Nomal / Acamado / Cadeira de rodas"), 0}, {s("10 - Fraca"), 10}, {s("20 - Comprometida"), 20}}},
                 {s("rgEstadoMental"), s("Estado Mental"), s("OPCAO06"),
                  {{s("0 - Orientado/Capaz"), 0}, {s("15 - Esquece as Limitações"), 15}}}},
                Pontuacao::SomaAoClicar, 2);
    // The description is worked out from RESULTADO, so it follows the total and not the single
    // answers.
    DefineClasse(QStringLiteral("DESCRICAO"), 200, QStringLiteral("Descrição"), [](db::DataSet& ds) {
        return ClasseMorse(ds.field(QStringLiteral("RESULTADO")).asInteger());
    });
    DefineColunas({QStringLiteral("RESULTADO"), QStringLiteral("DESCRICAO")});
    PintaLinhasImpares();
}
