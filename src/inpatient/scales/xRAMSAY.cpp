/*
 * Sets up the whole Ramsay form in its constructor: one question stored in RESULTADO, handed to
 * TEscala, with no method overridden.
 */
#include "inpatient/scales/xRAMSAY.h"

TRAMSAY::TRAMSAY(QWidget* parent, db::Database* banco, db::Transaction* transacao)
    : TEscala(2, QStringLiteral("RAMSAY"), QStringLiteral("Escala de RAMSAY"), parent, banco, transacao)
{
    // Each option pairs its caption with the value it stands for, so "Grau 4" gives 4. The number
    // inside the caption is plain text and has to be changed together with the value.
    DefineItens({{QStringLiteral("rgRAMSAY"),
                  QStringLiteral("Escala de RAMSAY"),
                  QStringLiteral("RESULTADO"),
                  {{QStringLiteral("Grau 1 - Paciente ansioso, agitado, colabora e atende."), 1},
                   {QStringLiteral("Grau 2 - Cooperativo, orientado, tranquilo, colabora e atende."), 2},
                   {QStringLiteral("Grau 3 - Sonolento, atendendos aos comandos."), 3},
                   {QStringLiteral("Grau 4 - Dormindo, responde rapidamente ao estímulo glabelar ou ao estímulo sonoro vigoroso."), 4},
                   {QStringLiteral("Grau 5 - Dormindo, responde lentamente ao estímulo glabelar ou ao estímulo sonoro vigoroso."), 5},
                   {QStringLiteral("Grau 6 - Dormindo, sem resposta."), 6}}}},
                Pontuacao::Escolha);
    DefineColunas({QStringLiteral("RESULTADO")});
}
