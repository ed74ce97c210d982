// What the stay's sheets printed on portrait A4 share: the framed patient, document and plan
// boxes, laid out from the top of a band, and their values from the shared attendance,
// patient and plan.
#pragma once

#include <QString>

class ControlesFicha;
namespace report {
class Band;
}

// A box framed with its title on the frame, from y, h high, in design pixels.
void MolduraFicha(report::Band* banda, ControlesFicha& c, qreal y, qreal h, qreal largura, const QString& titulo);
// The " Paciente ", " Documento " and " Convênio " boxes, 152 design pixels high; the record
// number on the frame (PRONTUARIO_ROTULO, CODIGOPAC) is the caller's to show.
void CaixasPacienteInternacao(report::Band* banda, ControlesFicha& c, qreal largura);
// Their values beyond the common ones: the address in one line, the age at the attendance,
// the card validity, the last payment, the CPF, the card and the attendance type.
void PreencheCaixasPacienteInternacao(ControlesFicha& k);
