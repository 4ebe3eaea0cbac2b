const input = document.getElementById("videoInput");
const video = document.getElementById("video");
const display = document.getElementById("timeDisplay");

// Capture start of the video whose metadata loaded last; undefined while unknown.
let startTime;

const pad = (value) => String(value).padStart(2, "0");

const formatLocal = (date) =>
  `${date.getFullYear()}-${pad(date.getMonth() + 1)}-${pad(date.getDate())} ` +
  `${pad(date.getHours())}:${pad(date.getMinutes())}:${pad(date.getSeconds())}`;

input.onchange = () => {
  const file = input.files[0];
  if (!file) return;

  video.src = URL.createObjectURL(file);
  const modifiedTime = new Date(file.lastModified);

  // The recording started one duration before the file was last written.
  const takeStart = () => {
    startTime = new Date(modifiedTime.getTime() - video.duration * 1000);
  };

  video.ondurationchange = null;
  video.onloadedmetadata = () => {
    if (Number.isFinite(video.duration)) {
      takeStart();
      return;
    }
    // Without a known length there is no start; wait until the engine learns it.
    startTime = undefined;
    display.innerText = "영상 길이를 알 수 없어 촬영 시각을 계산할 수 없습니다.";
    video.ondurationchange = () => {
      if (!Number.isFinite(video.duration)) return;
      video.ondurationchange = null;
      takeStart();
    };
  };
};

video.ontimeupdate = () => {
  if (startTime === undefined) return;
  const current = new Date(startTime.getTime() + video.currentTime * 1000);
  display.innerText = formatLocal(current);
};

video.onerror = () => {
  display.innerText = "이 영상은 재생할 수 없습니다.";
};