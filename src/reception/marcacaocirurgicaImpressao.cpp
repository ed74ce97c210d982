// The room lists of the surgery agenda: each print takes the period, the professional
// range, the status and the order from the boxes as they stand; none takes the patient.
#include <QButtonGroup>
#include <algorithm>
#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>

#include "reception/marcacaocirurgica.h"

ImpressaoCirurgias TAgendaCirurgica::impressao(bool comTipo, bool porSala) const
{
    ImpressaoCirurgias p;
    p.data1 = w_Data1->date();
    p.data2 = w_Data2->date();
    p.medico1 = codigoDaCaixa(w_Medico1->text());
    p.medico2 = codigoDaCaixa(w_Medico2->text());
    if (comTipo) {
        p.tipoCirurgia = std::max(0, RadioGroup1Itens->checkedId());
        static const QString titulos[] = {QStringLiteral("Todas as Cirurgias"), QStringLiteral("Centro Cirúrgico"),
                                          QStringLiteral("Ambulatório")};
        p.titulo = titulos[p.tipoCirurgia];
    }
    const QAbstractButton* status = rgStatusItens->checkedButton();
    const QString feito = status ? status->text().left(1) : QStringLiteral("T");
    if (feito != QLatin1String("T"))
        p.status = feito;
    p.porSala = porSala;
    return p;
}

void TAgendaCirurgica::habilitaImpressoes()
{
    const GanchosAgendaCirurgica& g = Ganchos_AgendaCirurgica();
    ImprimirSala->setEnabled(bool(g.ImprimeSalaPaisagem));
    BitBtn2->setEnabled(bool(g.ImprimeSalaRetrato));
    BitBtn3->setEnabled(bool(g.ImprimeSalaProcedimentos));
}

void TAgendaCirurgica::ImprimirSalaClick()
{
    const auto& imprime = Ganchos_AgendaCirurgica().ImprimeSalaPaisagem;
    if (imprime)
        imprime(this, impressao(true, rgOrdenaImpressoItens->checkedId() == 1));
}

void TAgendaCirurgica::BitBtn2Click()
{
    const auto& imprime = Ganchos_AgendaCirurgica().ImprimeSalaRetrato;
    if (!imprime)
        return;
    ImpressaoCirurgias p = impressao(false, rgOrdenaImpressoItens->checkedId() == 1);
    // The time runs the way the list was last sorted.
    p.horaDescendente = !ordemAscendente_;
    imprime(this, p);
}

void TAgendaCirurgica::BitBtn3Click()
{
    const auto& imprime = Ganchos_AgendaCirurgica().ImprimeSalaProcedimentos;
    if (imprime)
        imprime(this, impressao(true, true));
}
