// The main data module on a fresh database with the fixture's plan, a logged user and
// scripted message boxes, for the TISS guide commands: the plan's kind and counters, and
// attendances stored directly and made the shared header's.
#pragma once

#include <QStringList>
#include <QVariantMap>

#include "fixtures/dados/ProgramaFixture.h"

namespace guiastest {

constexpr int kConvenio = 10;

class GuiasTest : public dadostest::ProgramaTest {
protected:
    GuiasTest() : ProgramaTest(kConvenio) {}

    // The plan's kind and columns, and its counters row (replaced; none when empty).
    void plano(int tipo, const QVariantMap& contadores, const QVariantMap& colunasPlano = {});
    // An attendance of the plan stored directly and made the shared header's.
    int atendimento(const QVariantMap& colunas = {});
    void periodo(int cps, const QVariant& guia = {});
    QString guia(int cps);
    QStringList guiasPeriodos(int cps);
    QVariant contador(const QString& coluna);
};

}  // namespace guiastest
