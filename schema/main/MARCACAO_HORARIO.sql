-- One row per professional, day and minute that an appointment was saved at while the
-- agenda refuses two appointments at the same minute. The save updates (or makes) the
-- row inside its own transaction, so a second workstation saving the same minute at the
-- same moment meets the row lock and is refused instead of booking it twice.
CREATE TABLE MARCACAO_HORARIO (
    A_MEDICOS INTEGER NOT NULL,
    DATA DATE NOT NULL,
    HORA TIME NOT NULL,
    DATAUSER TIMESTAMP,
    CONSTRAINT PK_MARCACAO_HORARIO PRIMARY KEY (A_MEDICOS, DATA, HORA)
);
