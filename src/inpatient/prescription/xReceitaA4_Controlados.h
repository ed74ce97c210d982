// "RECEITA DE CONTROLADOS": the A4 sheet of the controlled and high-cost products in the
// kits of a prescription, printed after the prescription itself, with the prescriber's
// stamp. One sheet per prescription window, reused by its prints.
#pragma once

#include <QStringList>
#include <functional>

#include "printing/prescriptions/xCabecalhoEmpresa.h"
#include "platform/report/Report.h"

class TDados;
class TCad_NotaMed;

namespace report {
class Label;
class Memo;
class Picture;
}  // namespace report

class TReceitaA4_Controlados : public report::Report {
public:
    explicit TReceitaA4_Controlados(TDados& dados);
    ~TReceitaA4_Controlados() override;

    QString medicoprescricao;   // the prescriber (NOTAMED.A_MEDICOS), bound when read
    int codigocps = 0;          // the prescription's attendance

    report::Memo* QRMemo1 = nullptr;
    report::Label *w_Remarcacao = nullptr, *w_Medico = nullptr, *w_Cremeb = nullptr, *w_Especialidade = nullptr,
                  *w_Horario = nullptr;
    report::Label *Nome = nullptr, *CPS = nullptr, *Matricula = nullptr, *Nasc = nullptr, *Sexo = nullptr;
    report::Picture* Assinatura = nullptr;

private:
    void AntesDeImprimir();
    void CarimboDoPrescritor();

    TDados& dados_;
    impresso::RotulosEmpresa empresa_{};
    report::Picture* logo_ = nullptr;
};

// The lines of the prescription's controlled and high-cost products: one per stock
// product of each item's kit, "quantity, name, posology" (no quantity when 1 or none).
QStringList LinhasControlados(TDados& dados, int prescricao);

// The sheet of the window (made on first use), filled for its current prescription and
// previewed when it has lines, then the reminder.
void ReceitaControladosDaPrescricao(TCad_NotaMed& form);

// Where the sheet goes; unassigned, the preview. Tests read the pages here.
std::function<void(TReceitaA4_Controlados& receita)>& SaidaReceitaControlados();
