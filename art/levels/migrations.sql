-- The game's own migrations of the shipped level database, in the order it runs them at first
-- start. The builder applies them to a copy to check the rows they correct, and checks that each
-- one changes what it is meant to change.
-- VERSION_1.30
UPDATE niveles SET textonivel='41, 37, 33, ?, 25, 21, 17, 13' WHERE idnivel=4;
UPDATE niveles SET textonivel='15, 29, 56, 108, ?' WHERE idnivel=88;
UPDATE niveles SET solucion='208' WHERE idnivel=88;
UPDATE niveles SET textonivel='4, 1, 5, 6, 11, 17, 28, ?' WHERE idnivel=115;
UPDATE niveles SET textonivel='?, 16, 80, 480, 3360' WHERE idnivel=145;
UPDATE niveles SET solucion='4' WHERE idnivel=145;
UPDATE niveles SET solucion='C' WHERE idnivel=137;
UPDATE niveles SET solucion='D' WHERE idnivel=122;
-- VERSION_1.31
UPDATE niveles SET locked=0 WHERE 1;
