// One attendance with every value the raw labels print; its patient's name holds "ç",
// "^" and a double quote, so every layout shows how its language cleans a value.
#pragma once

#include "printing/labels/xEtiquetasAtendimento.h"

namespace etiquetastest {

// The golden bytes in the tests depend on these values, so changing one means updating each layout
// that prints it.
inline DadosEtiquetaAtendimento atendimento()
{
    DadosEtiquetaAtendimento d;
    d.codigocps = 4321;
    d.codigopacCps = "77";
    d.datafat = QDate(2026, 3, 5);
    d.hora = QTime(14, 7);
    // Differs from matricula below, so a label shows which of the two numbers it took.
    d.matriculaCps = "998877";
    d.nomeMedico = "DR. ANTONIO CARLOS PEREIRA DA SILVA";
    d.convenioCodigo = "12";
    d.principal = "10101012";
    d.nomeCps = "JOÃO GONÇALVES";
    d.sexoCps = "M";
    d.tipoCps = "2";
    d.codigopla = 3;
    d.guia = "G55";
    d.versao = "2026.1";
    d.nome = "JOÃO ^Gonçalves \"JJ\"";
    d.codigopac = "77";
    d.matricula = "SUS123";
    // The blanks around this and other address fields are deliberate test data: some layouts trim
    // them, and others print the leading one.
    d.bairro = " CENTRO ";
    d.cidade = " RECIFE ";
    d.uf = "PE";
    d.cep = "50010000";
    d.endereco = "RUA DO SOL";
    d.numero = " 10 ";
    d.complemento = " AP 2 ";
    d.sexo = "M";
    d.segurado = "MARIA";
    d.identidade = "1234567";
    d.telefone = "08133334444";
    d.mae = "MARIA GONÇALVES";
    d.cpf = "12345678909";
    // With the fixed clock in opcoes() the patient is 46, the birthday of 2026 having passed.
    d.nasc = QDate(1980, 1, 10);
    d.validade = QDate(2027, 12, 31);
    d.convenioNome = "UNIMED";
    d.fromconvenio = 1;
    d.planoDescricao = "OURO";
    d.razaoSocial = "HOSPITAL SÃO LUCAS DE PERNAMBUCO LTDA";
    d.apelido = "HSL";
    d.empresaEndereco = "AV. BOA VIAGEM";
    d.empresaBairro = "BOA VIAGEM";
    d.empresaCidade = "RECIFE";
    d.empresaUf = "PE";
    d.empresaTelefone = "8133330000";
    d.textoConvenio = "UNIMED - OURO";
    d.textoTipoAtende = "INTERNAÇÃO";
    d.leito = "101-A";
    d.tipoLeito = "Apto. Simples";
    return d;
}

inline OpcoesEtiqueta opcoes()
{
    OpcoesEtiqueta o;
    // A fixed moment keeps printed ages and print times the same on whatever day the tests run.
    o.agora = QDateTime(QDate(2026, 3, 6), QTime(9, 30));
    return o;
}

}  // namespace etiquetastest
