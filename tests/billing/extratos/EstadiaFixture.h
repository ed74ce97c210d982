// A stay of two treatment periods on the inpatient account fixture: "ENFERMARIA" (1) and
// "UTI" (2), both from the reference day, with helpers that store items directly.
#pragma once

#include <QDateTime>
#include <QTemporaryDir>

#include "InternacaoFixture.h"
#include "platform/util/Currency.h"
#include "platform/ui/testing/ScriptedModal.h"

namespace report {
class Report;
}

namespace extratostest {

using contatest::kMedico;

// An amount written with a dot ("10.125").
inline util::Currency reais(const char* valor)
{
    return util::Currency::parse(QString::fromLatin1(valor));
}

class Estadia : public contatest::InternacaoTest {
protected:
    void SetUp() override;

    // The stay, the shared datasets on its first period.
    int estadia(const QVariantMap& periodo1 = {}, const QVariantMap& periodo2 = {});
    // A mat/med item of the period on the day at the time, stored directly.
    int matMed(int codigocps, int tratamento, const QDate& data, const QTime& hora, const QVariantMap& colunas = {});
    // A procedure item of the period, stored directly.
    int procedimento(int codigocps, int tratamento, const QDate& data, const QTime& hora,
                     const QVariantMap& colunas = {});
    int tratamentoDe(const char* tabela, int inter3no);
    QVariant coluna(const char* tabela, int inter3no, const char* coluna);

    // The text of a print's pages as written to a PDF file.
    QString textoImpresso(report::Report& relatorio);

    static QDateTime aHora(const QTime& h) { return QDateTime(QDate(1899, 12, 30), h); }

    ui::testing::ScriptedModal modal;
    int cps = 0;
    QTemporaryDir pasta;
};

}  // namespace extratostest
