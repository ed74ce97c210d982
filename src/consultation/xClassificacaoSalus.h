// The outside REST triage service: the classification of one attendance, asked with the
// company's bearer token over verified TLS only, and the summary text the attendance keeps.
// The desk's header import and its list import share these routines.
#pragma once

#include <QString>
#include <optional>

struct ClassificacaoSalus {
    QString id;
    QString cor;
    bool corNula = false;   // the service sent null: not classified yet
    QString reclassificacao;
    QString especializacao;   // EspecializacaoMedica
    QString resumo;   // the summary written into CPS1.TOLIFE
};

// The request: GET <base>/Salus/api/ClassificacaoRisco/Consulta?idAtendimento=<codigocps>
// with Accept application/json and Authorization "Bearer " + token. Nothing when the base
// is not an https address, the service cannot be reached, answers an error status, or
// does not know the attendance (no IdClassificacao).
std::optional<ClassificacaoSalus> ConsultaClassificacaoSalus(const QString& base, const QString& token, int codigocps);
// Whether the token may go to `base`: an https address only.
bool EnderecoSalusSeguro(const QString& base);

// The specialty code of the service's medical specialisation ("Pediatria" 24, "Clínica
// Médica" 21, "Ortopedia e Traumatologia" 22, "Odontologia" 11); empty for any other.
QString EspecialidadeSalus(const QString& especializacao);

// The summary of a reply: "Atendimento:" + the attendance, then each value present, in
// the service's order; a key missing from the reply counts as "Não encontrado".
QString ResumoClassificacaoSalus(int codigocps, const QString& json);
