// The expressions of the engine benchmark, written for each evaluator where
// their languages differ. All are read in radians.

const same = (text) => ({ engine: text, mathjs: text, exprEval: text });

export const EXPRESSIONS = [
  same('2+3'),
  same('12*34-56/7'),
  same('(1+2)*(3+4)/(5-6)'),
  same('2^10'),
  same('1.5*2.25+3.125'),
  same('100/7'),
  same('0.1+0.2'),
  same('3*(4+5*(6-7))'),
  same('2^0.5'),
  same('sqrt(2)'),
  same('sqrt(16)+sqrt(9)'),
  same('sin(0.5)'),
  same('cos(1)+sin(1)'),
  same('tan(0.7)'),
  same('abs(-42.5)'),
  same('exp(2)'),
  same('1/3+1/6'),
  same('-5+3*-2'),
  same('17*23+19*29'),
  same('((2+3)*4)^2'),
  same('1000000*1.05^10'),
  same('360/7*2'),
  same('floor(7.8)+ceil(2.1)'),
  same('round(2.567*100)/100'),
  same('5*(3-1)/(2+2)^2'),
  same('99.99*12'),
  same('1234.5678-987.6543'),
  same('2^3^2'),
  same('sin(1)^2+cos(1)^2'),
  same('(100-37)/100*250'),
  same('7.5*(1+0.21)'),
  same('1/(1+exp(-2))'),
  { engine: 'ln(10)*2', mathjs: 'log(10)*2', exprEval: 'log(10)*2' },
  { engine: 'pi*2.5^2', mathjs: 'pi*2.5^2', exprEval: 'PI*2.5^2' },
];

export const FUNCTION_OF_X = same('sin(x)*x^2/4-1');

// The floor: the same function written by hand, squaring by one multiplication.
export const handWritten = (x) => (Math.sin(x) * (x * x)) / 4 - 1;
