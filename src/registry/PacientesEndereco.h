// The address entry of the patient registry: the address of the last patient included
// in this run, copied into the next one on request; the city's general postal code for a
// patient whose street has none; and the municipality of a postal code for SUS billing.
#pragma once

#include <QString>

namespace db {
class DataSet;
}

// Street, neighbourhood, postal code, city, state, phone and cell phone of the last
// patient included in this run (empty before the first).
struct TUltimoEndereco {
    QString endereco, bairro, cep, cidade, uf, telefone, celular;
};
extern TUltimoEndereco UltimoEndereco;

// Remembers the address of the patient being included.
void GuardaUltimoEndereco(db::DataSet& paciente);
// "Cópia o Endereço Anterior": the seven columns of the patient being included from the
// remembered address, each trimmed (the state keeps two characters).
void CopiaEnderecoAnterior(db::DataSet& paciente);

// Leaving the city while including: a patient with a city and no postal code gets the
// city's general postal code (CADMUN), without the address the postal-code rule would
// fill from it (that code names no street).
void CEPGeralDaCidade(db::DataSet& paciente);

// A postal code chosen for a patient of a SUS plan: its municipality (CADMUN by city and
// state) is stored in CEP_SUS once, when that code has no row there yet. Nothing when
// the city is not found.
void RegistraCEPSUS(const QString& cep, const QString& cidade, const QString& uf);
