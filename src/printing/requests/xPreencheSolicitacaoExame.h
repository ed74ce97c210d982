// What the intercurrence, prescription and specialist exam-request prints fill and draw
// alike: the request's date and time, the patient's birth date and age, the bed the
// patient is in now, the requesting professional's stamp and the page footer.
#pragma once

#include <QMap>
#include <QString>
#include <QVariant>

class TDados;

namespace report {
class Report;
class Band;
class Label;
class Picture;
class Shape;
}  // namespace report

namespace impresso {

// An A4 page with the requests' margins, printed even without items, its preview not
// minimised.
void PaginaSolicitacaoExame(report::Report& relatorio);
// The institution's logo at the heading's top left, fit to its box.
report::Picture* LogoSolicitacaoExame(report::Band& cabecalho);

// "Externo", "Interno" or empty for a procedure's TIPOPROC.
QString TipoExameImpresso(const QString& tipoproc);

// The date and the time of `datahora`; both empty without one.
void PoeDataHora(report::Label& data, report::Label& hora, const QVariant& datahora);

// NASC and IDADE of the patient box from the row's NASC and its invoice date A_DATAFAT;
// no birth date, no age (rather than an age counted from nothing).
void PoeNascimentoEIdade(const QMap<QString, report::Label*>& valores, const QVariantMap& linha);

// "ala,leito" of the bed attendance `codigocps` is in now (the open move, not the last
// closed one); empty out of a bed.
QString AlaLeitoAgora(TDados& dados, int codigocps);

// An installation of kind "3" prints each code after its SUS group.
bool EmpresaSomenteSUS(TDados& dados);

// The user typing, as the footer names them.
QString NomeDigitador(TDados& dados);

// A plan of kind 10 has the patient sign its plan 2's requests.
bool PacienteAssinaSolicitacao(const QVariantMap& linha);

// The requesting professional's stamp centred on `banda`: the signature (off until the
// desk enables it), its line, the name and the council; with `linhaPaciente`, the
// patient's signature line under them too.
struct CarimboSolicitante {
    report::Picture* assinatura = nullptr;
    report::Label *medico = nullptr, *conselho = nullptr, *assinaturaPaciente = nullptr;
    report::Shape* linhaPaciente = nullptr;
};
CarimboSolicitante CriaCarimboSolicitante(report::Band& banda, qreal largura, bool linhaPaciente);

// The page footer: print date, time and page, "Digitador:" and its value, returned, and
// the print's name at the right.
report::Label* RodapeComDigitador(report::Band& rodape, qreal largura, const QString& nomeImpresso);

}  // namespace impresso
