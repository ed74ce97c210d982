-- Value of each CBHPM size class of the fee tables ("UCO" is the operational-cost unit).
CREATE TABLE PORTE (
    PORTE VARCHAR(3) NOT NULL,
    VALOR DOUBLE PRECISION,
    CONSTRAINT PK_PORTE PRIMARY KEY (PORTE)
);
