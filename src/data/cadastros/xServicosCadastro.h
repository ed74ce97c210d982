// What the registry rules use of the patient and professional registries, which sit
// above the data module: the phonetic key of a name and the address of a postal code.
// The registries assign them in their installer (LigaServicosRegistro); an unassigned
// one is not available to the rules.
#pragma once

#include <QString>
#include <functional>
#include <optional>

struct EnderecoCEP {
    QString endereco;
    QString bairro;
    QString cidade;
    QString uf;
};

struct ServicosCadastro {
    std::function<QString(const QString& nome)> geraFonetica;
    // The first address of a postal code (eight digits), nothing when it is unknown.
    std::function<std::optional<EnderecoCEP>(const QString& cep)> buscaEndereco;
};

ServicosCadastro& ServicosDeCadastro();
