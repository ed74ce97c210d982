// The attendance record with the account side on an inpatient attendance (type 3): the
// inpatient item rules attached, treatment periods and items stored directly, and the
// shared period and item datasets standing on them.
#pragma once

#include "PaginasContaFixture.h"

namespace paginascontatest {

class PaginasInter : public PaginasConta {
protected:
    void ligaRegras() override;
    bool comFinanceiro() const override { return true; }

    // The record on a new inpatient attendance with no period.
    void abreInternacao(const QVariantMap& colunas = {});
    // A period of the attendance (treatment, the plan, from the reference day), its key.
    int periodo(int tratamento, const QVariantMap& colunas = {});
    // A treatment of the catalogue.
    void tratamento(int codigo, const QString& geraDiaria);
    // A procedure item stored directly under a period, its key.
    int itemInter(int tratamento, const QVariantMap& colunas = {});
    int itemMatMed(int tratamento, const QVariantMap& colunas = {});
    // The period, procedure and mat/med datasets opened again on the first period.
    void reabre();

    db::DataSet& inter2() { return *Dados->Inter2; }
    db::DataSet& inter3() { return *Dados->Inter3; }
    db::DataSet& inter32() { return *Dados->Inter32; }
};

}  // namespace paginascontatest
