// Each layout of the inpatient summary for one stay with a procedure, a professional and
// a material, rendered item by item against the renderings kept in data/.
#include <QRegularExpression>
#include <gtest/gtest.h>

#include "ResumoInternacaoFixture.h"
#include "fixtures/RenderizacaoGuardada.h"
#include "platform/report/Document.h"

namespace {

using guiastest::ResumoInternacaoTest;

class ResumoLayout : public ResumoInternacaoTest {};

TEST_F(ResumoLayout, cadaLayoutRenderizaComoGuardado)
{
    plano(9, {});
    internacao({{"A_GUIA", "7788"}});
    novoPeriodo(1, QDate(2025, 3, 10), QDate(2025, 3, 20));
    medico(31, QStringLiteral("DR ANTONIO"));
    item(servico(QStringLiteral("31000001"), QStringLiteral("C")),
         {{"A_DATA", dia(QDate(2025, 3, 12))}, {"A_MEDICOS", 31}});
    material(QStringLiteral("70000001"), 12.5);
    const struct {
        LayoutResumo layout;
        const char* arquivo;
    } casos[] = {{LayoutResumo::Antigo, "resumo_internacao_antigo.txt"},
                 {LayoutResumo::V3_00_01, "resumo_internacao_3_00_01.txt"},
                 {LayoutResumo::V4_01_00, "resumo_internacao_4_01_00.txt"}};
    // The print date and time are today's.
    static const QRegularExpression hora(QStringLiteral("^\\d\\d:\\d\\d(:\\d\\d)?$"));
    const QRegularExpression agora(QRegularExpression::escape(QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"))) +
                                   QStringLiteral("( \\d\\d:\\d\\d(:\\d\\d)?)?"));
    const auto semAgora = [&agora](const QString& t) {
        return hora.match(t).hasMatch() ? QStringLiteral("<hora>") : QString(t).replace(agora, QStringLiteral("<agora>"));
    };
    for (const auto& c : casos) {
        imprime(c.layout);
        support::ComparaComRenderizacaoGuardada(support::ItensRenderizados(ficha->document(), semAgora),
                                                QStringLiteral(WS_TEST_DATA_DIR "/") + QString::fromLatin1(c.arquivo));
    }
}

}  // namespace
