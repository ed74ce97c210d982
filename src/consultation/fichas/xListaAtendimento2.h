// "Lista de Atendimentos (profissional)": one professional's attendances of a day with
// their risk class, state, patient and birth date.
#pragma once

#include <QDate>
#include <QVariantMap>

#include "printing/sheets/xBlocosFicha.h"
#include "printing/sheets/xFichaAtendimentoBase.h"

class TListaAtendimento2 : public TFichaImpressa {
public:
    TListaAtendimento2();

    int medico = 0;   // set before each print
    QDate data;

    // Reads the day's attendances, by attendance time; false (nothing printed) without any.
    bool Prepara() override;

    QList<QVariantMap> linhas;   // what the last preparation read
    report::Label *numero = nullptr, *hora = nullptr, *classe = nullptr, *nome = nullptr, *nascimento = nullptr;
    report::Shape* quadrado = nullptr;
    report::Picture* estado = nullptr;
    CabecalhoFicha cabecalho;
    RodapeFicha rodape;
};

// The colour of a risk class's square ("O" red, "L" orange, "A" yellow, "Z" blue, "E"
// green, anything else white).
QColor CorQuadradoRiscoFicha(const QString& gravidade);
// The state picture of an attendance (the state's index, picture 1 when empty); null
// beyond the pictures.
QImage FiguraEstadoFicha(const QString& estado);
