// The postal-code data module: the address of a postal code (the database procedure
// BUSCAENDERECOPORCEP) and the editable table of postal codes that the national data
// lacks. One process-wide instance, made by its first user and owned by the main data
// module; without a postal-code database the address lookup runs on the main database.
#pragma once

#include <QObject>
#include <optional>

#include "data/cadastros/xServicosCadastro.h"

class TDados;

namespace db {
class DataSet;
class DataSource;
}  // namespace db

class TDadosCEP : public QObject {
    Q_OBJECT
public:
    explicit TDadosCEP(TDados& dados);
    ~TDadosCEP() override;

    // "SELECT * FROM BUSCAENDERECOPORCEP(:CEP)": ENDERECO, BAIRRO, CIDADE, UF.
    db::DataSet* Logradouro = nullptr;
    // One postal code of table CEP ("where cep.cep = :cep"), editable.
    db::DataSet* CEP = nullptr;
    db::DataSource* xCEP = nullptr;

    // The first address of a postal code typed with or without its punctuation; nothing
    // when the code is unknown or is not a number. The postal-code connection is closed
    // afterwards, as every lookup of the registries leaves it.
    std::optional<EnderecoCEP> BuscaEndereco(const QString& cep);

private:
    TDados& dados_;
};

extern TDadosCEP* DadosCEP;
// The instance, made on first use.
TDadosCEP& CriaDadosCEP();
