// What the bulletin opens of the desks above it: the generics list and the product
// lookup of the pharmacy, the transfer between treatment periods of the billing side and
// the surgery and anaesthesia reports of the clinical prints. Each owner assigns its
// member in its installer; an unassigned member leaves its command disabled (a lookup
// without its member opens nothing).
#pragma once

#include <QImage>
#include <QString>
#include <functional>
#include <optional>

class QWidget;

struct GanchosBoletimCirurgico {
    // "Lista de Genericos" for the item's product.
    std::function<void(QWidget* dono, int codigomm)> ListaGenericos;
    // The product lookup preset with the item's product, `tecla` its first key; the chosen
    // product, 0 when none.
    std::function<int(QWidget* dono, int produto, const QString& tecla)> EscolheMatMed;
    // "Busca CID do Paciente": the CID codes recorded for patient `codigopac`; the chosen
    // code, none when cancelled.
    std::function<std::optional<QString>(QWidget* dono, int codigopac)> EscolheCIDPaciente;
    // "Transferência de Procedimento/Taxa entre Tratamentos" of the attendance.
    std::function<void(QWidget* dono, int codigocps)> TransfTratProc;
    // The surgery report of the bulletin in the layout of the state "PE".
    std::function<void(int numero, bool direto)> RelCirurgiaPe;
    // The surgery report of the bulletin, with the surgeon's initials when
    // `assinaturaDig` names the row ("RUBRICA"); empty: without signature.
    std::function<void(int numero, const QString& assinaturaDig, const QImage& assinatura, bool direto)>
        RelatorioMedico;
    // The anaesthesia report of the bulletin with the anaesthetist's signature; a null
    // image: without signature.
    std::function<void(int numero, const QImage& assinatura, bool direto)> RelatorioAnestesico;
};

GanchosBoletimCirurgico& GanchosBoletim();
