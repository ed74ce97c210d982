// What a record opened from the physician's desk reads of it, so that the record does not
// depend on the whole desk: the desk's window, over which the record and its lookups open,
// and the two datasets of the attendance being recorded. The desk makes them once, at its
// creation, and keeps them for the run.
#pragma once

class QWidget;

namespace db {
class DataSet;
}

struct MesaDoRegistro {
    QWidget* janela = nullptr;
    db::DataSet* CPSAMEV = nullptr;            // the patient's anamnesis and evolution per professional
    db::DataSet* RegistroPaciente = nullptr;   // the patient's registry row
};
