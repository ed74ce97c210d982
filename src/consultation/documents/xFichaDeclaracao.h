// The one-paragraph documents of an attendance (the attendance declaration and the
// sick-leave certificate): the company heading with its logo and the title, the paragraph,
// three signature captions, and the footer with time, date, page and the layout's name.
#pragma once

#include <QString>
#include <QStringList>

#include "printing/prescriptions/xCabecalhoEmpresa.h"
#include "platform/report/Report.h"

class QDialog;
class QPushButton;
class QVBoxLayout;
class TDados;

namespace report {
class Label;
class Picture;
}  // namespace report

class TFichaDeclaracao : public report::Report {
public:
    TFichaDeclaracao(TDados& dados, const QString& titulo, const QStringList& assinaturas, const QString& identificador);

    // Fills the heading from the current company and the paragraph, then renders.
    void Prepara(const QString& texto);
    void Visualiza(const QString& texto);

    report::Picture* Logo = nullptr;
    impresso::RotulosEmpresa empresa{};
    report::Label *Titulo = nullptr, *Texto = nullptr, *Horario = nullptr, *Data = nullptr, *Pagina = nullptr;

protected:
    TDados& dados_;
};

// The insured patient the declarations name: the current attendance's (empty without one).
QString SeguradoDeclaracao(TDados& dados);
// The "OK" and "Cancelar" row at the foot of a declaration's dialog ("Cancelar" closes it).
void BotoesDeclaracao(QDialog& dialogo, QVBoxLayout& layout, QPushButton*& ok, QPushButton*& cancelar);
