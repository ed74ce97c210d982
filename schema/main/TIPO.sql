-- Attendance types (1 outpatient, 2 emergency, 3 and above inpatient).
CREATE TABLE TIPO (
    TIPO INTEGER NOT NULL,
    DESCRICAO VARCHAR(20),
    ATIVO VARCHAR(1),
    SOLUCX INTEGER,
    CONSTRAINT PK_TIPO PRIMARY KEY (TIPO)
);
